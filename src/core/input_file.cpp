/*
 * Opens a file by name, makes sure that what was opened is a regular file, and reads it whole, in
 * pieces or from near its end. The constructor leaves an open handle and the size seen at that
 * moment, or throws; Read and Seek then share one position in that handle. ReadInputFile and
 * ReadInputTail size their buffers by the recorded size and cut them to what Read delivered, and
 * ReadInput turns the exceptions into a reason.
 */
#include "input_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

#ifdef _WIN32
#include <share.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
QString SystemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

const QString NotRegular = QStringLiteral("it is not a regular file");
} // namespace

// All three texts go into one arg call, so a path that itself holds %3 is not filled in again, as
// it would be by chained calls.
InputFileError::InputFileError(const QString& action, const QString& path, const QString& reason)
    : FileError(QStringLiteral("%1 \"%2\": %3").arg(action, QDir::toNativeSeparators(path), reason).toStdString())
    , Why(reason)
{
}

TInputFile::TInputFile(const QString& path, int options)
    : Name(path)
{
#ifdef _WIN32
    // A folder or a device under this name is refused before it is opened; a link or junction
    // too where links are refused.
    const QFileInfo info(path);
    // A name that does not exist passes this test, so that the open below fails and gives the
    // system's own reason.
    if (info.exists() && (!info.isFile() || ((options & NoLinks) && (info.isSymLink() || info.isJunction()))))
        throw InputFileError(QStringLiteral("Unable to read"), path, NotRegular);
    File = _wfsopen(reinterpret_cast<const wchar_t*>(path.utf16()), L"rb", (options & DenyWriters) ? _SH_DENYWR : _SH_DENYNO);
    if (!File)
        throw InputFileError(QStringLiteral("Unable to open"), path, SystemReason(errno));
    struct _stat64 st {};
    // Asked again of the open stream, since the name may have come to stand for something else.
    // The destructor does not run when a constructor throws, so the stream is closed here.
    if (_fstat64(_fileno(File), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        fclose(File);
        throw InputFileError(QStringLiteral("Unable to read"), path, NotRegular);
    }
    Length = qint64(st.st_size);
#else
    // Opened without waiting, then looked at: a pipe or a device is never read.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | ((options & NoLinks) ? O_NOFOLLOW : 0);
    Fd = ::open(QFile::encodeName(path).constData(), flags);
    if (Fd < 0) {
        const int error = errno;
        // With O_NOFOLLOW a link at the name fails with ELOOP; without it that error means too
        // many links in a row, and the system's text is given.
        if (error == ELOOP && (options & NoLinks))
            throw InputFileError(QStringLiteral("Unable to read"), path, NotRegular);
        throw InputFileError(QStringLiteral("Unable to open"), path, SystemReason(error));
    }
    struct stat st {};
    if (::fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(Fd);
        throw InputFileError(QStringLiteral("Unable to read"), path, NotRegular);
    }
    // Reads of a regular file never wait; the flag only kept the open from it.
    ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
    Length = qint64(st.st_size);
#endif
}

TInputFile::~TInputFile()
{
#ifdef _WIN32
    if (File)
        fclose(File);
#else
    if (Fd >= 0)
        ::close(Fd);
#endif
}

// One system call may give less than was asked, so it is repeated until size bytes are in or the
// end is met. When it throws, the count of bytes already stored is lost.
qint64 TInputFile::Read(char* at, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
#ifdef _WIN32
        const size_t got = fread(at + done, 1, size_t(size - done), File);
        // Tested before the count, so that an error with no bytes is not taken for the end.
        if (ferror(File))
            throw InputFileError(QStringLiteral("Unable to read"), Name, QStringLiteral("read error"));
        if (got == 0)
            break;
        done += qint64(got);
#else
        // At most 1 GiB is asked for at a time: a size of 3 GiB takes at least three rounds.
        const ssize_t got = ::read(Fd, at + done, size_t(std::min<qint64>(size - done, qint64(1) << 30)));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw InputFileError(QStringLiteral("Unable to read"), Name, SystemReason(errno));
        }
        if (got == 0)
            break;
        done += qint64(got);
#endif
    }
    return done;
}

void TInputFile::Seek(qint64 offset)
{
#ifdef _WIN32
    const bool ok = _fseeki64(File, offset, SEEK_SET) == 0;
#else
    const bool ok = ::lseek(Fd, off_t(offset), SEEK_SET) == off_t(offset);
#endif
    if (!ok)
        throw InputFileError(QStringLiteral("Unable to read"), Name, SystemReason(errno));
}

QByteArray ReadInputFile(const QString& path, qint64 limit, int options)
{
    TInputFile file(path, options);
    if (file.Size() > limit)
        throw InputFileError(QStringLiteral("Unable to read"), path, QStringLiteral("it is far too large (over %1 bytes)").arg(limit));
    QByteArray bytes(qsizetype(file.Size()), Qt::Uninitialized);
    // One that shrank meanwhile gives fewer bytes; one that grew is read up to the size seen.
    bytes.truncate(qsizetype(file.Read(bytes.data(), file.Size())));
    return bytes;
}

std::variant<QByteArray, QString> ReadInput(const QString& path, qint64 limit, int options)
{
    // An empty file gives an empty array, not a reason. Exceptions other than these two pass
    // through.
    try {
        return ReadInputFile(path, limit, options);
    } catch (const InputFileError& e) {
        return e.Reason();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("it is too large to read into this computer's memory");
    }
}

QByteArray ReadInputTail(const QString& path, qint64 tail, bool& partial, int options)
{
    TInputFile file(path, options);
    // For 10 bytes and a tail of 4, partial is true and reading starts at 6; for 3 bytes it is
    // false and all 3 are read.
    partial = file.Size() > tail;
    if (partial)
        file.Seek(file.Size() - tail);
    const qint64 size = std::min(file.Size(), tail);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    bytes.truncate(qsizetype(file.Read(bytes.data(), size)));
    return bytes;
}
