#include "file_io.h"

#include "input_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef _WIN32
#include <share.h>
#include <stdio.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void Fail(const QString& what, const QString& path, const QString& reason)
{
    throw FileError(QStringLiteral("%1 \"%2\": %3").arg(what, Shown(path), reason).toStdString());
}

// The system's own words for an error number ("No space left on device").
QString SystemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

// Why the last operation on file failed. Qt leaves its text at "Unknown error" after a write
// that stopped part-way, while errno still names the cause.
QString Reason(const QFileDevice& file, int error)
{
    if (file.error() == QFileDevice::NoError || file.errorString() == QStringLiteral("Unknown error"))
        return error ? SystemReason(error) : QStringLiteral("the data could not all be written");
    return file.errorString();
}

// Hands the collected output to an unbuffered file.
class FileSink final : public ByteSink {
public:
    FileSink(QFileDevice& file, const QString& shownName, const ByteWatcher& written)
        : File(file)
        , ShownName(shownName)
        , Written(written)
    {
    }

protected:
    void Pass(std::string_view bytes) override
    {
        // A short write (full disk, size limit) must fail the save, not truncate the file.
        errno = 0;
        if (File.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
            const int error = errno;
            Fail(QStringLiteral("Unable to write"), ShownName, Reason(File, error));
        }
#ifdef __linux__
        // The disk starts on each block at once, so the sync before the file gets its name
        // waits only for the last ones.
        if (File.handle() >= 0)
            ::sync_file_range(File.handle(), Offset, off_t(bytes.size()), SYNC_FILE_RANGE_WRITE);
#endif
        Offset += off_t(bytes.size());
        if (Written)
            Written(bytes);
    }

private:
    QFileDevice& File;
    QString ShownName;
    const ByteWatcher& Written;
    off_t Offset = 0;
};

void Produce(QFileDevice& file, const QString& shownName, const std::function<void(ByteSink&)>& produce,
             const ByteWatcher& written = {})
{
    FileSink sink(file, shownName, written);
    produce(sink);
    sink.Flush();
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const int error = errno;
        Fail(QStringLiteral("Unable to write"), shownName, Reason(file, error));
    }
}

// Gives the new file the old one's permission bits, owner and group. Qt copies the bits only as
// far as its flags go: run as root, a read-only file would come back writable.
void KeepAttributes([[maybe_unused]] const QString& path, [[maybe_unused]] int handle)
{
#ifndef _WIN32
    struct stat old {};
    if (handle < 0 || ::stat(QFile::encodeName(path).constData(), &old) != 0)
        return;
    if (::fchown(handle, old.st_uid, old.st_gid) != 0) {
        // Not permitted to give the file away: keep at least the group where allowed.
        [[maybe_unused]] const int ignored = ::fchown(handle, uid_t(-1), old.st_gid);
    }
    ::fchmod(handle, old.st_mode & 07777);
#endif
}


// Path with "-n" before the extension ("a.bak" -> "a-2.bak").
QString Numbered(const QString& path, int n)
{
    if (n < 2)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return base + QStringLiteral("-%1").arg(n) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

// A complete, synced temporary file beside path, filled through the open file by fill.
std::unique_ptr<QTemporaryFile> TemporaryBeside(const QString& path, const std::function<void(QTemporaryFile&)>& fill)
{
    const QFileInfo info(path);
    auto file = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                                 + QStringLiteral(".XXXXXX.tmp"));
    if (!file->open())
        Fail(QStringLiteral("Unable to create"), path, file->errorString());
    fill(*file);
#ifndef _WIN32
    if (::fsync(file->handle()) != 0)
        Fail(QStringLiteral("Unable to write"), path, SystemReason(errno));
#endif
    return file;
}

// The same, holding what produce writes.
std::unique_ptr<QTemporaryFile> TemporaryBeside(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    // QTemporaryFile buffers; the sink already hands over large blocks.
    return TemporaryBeside(path, [&](QTemporaryFile& file) { Produce(file, path, produce); });
}

// Gives the complete temporary file the name path, or path numbered "-2", "-3", ... up to names
// when that is taken, and returns the name used. Anything at a name, a dangling link included,
// makes it taken; nothing there is written through or replaced.
QString NameNewFile(QTemporaryFile& temporary, const QString& path, int names = 9999)
{
    const auto taken = [](const QString& name) {
        std::error_code error;
        return std::filesystem::symlink_status(FsPath(name), error).type() != std::filesystem::file_type::not_found;
    };
    for (int n = 1; n <= names; ++n) {
        const QString name = Numbered(path, n);
        if (taken(name))
            continue;
        // Qt gives the name only where nothing has it yet, and never through a link. Where the
        // system supports it the temporary file has no name before, so a crash leaves nothing.
        if (temporary.rename(name)) {
            temporary.setAutoRemove(false);
            return name;
        }
        if (!taken(name)) // not a writer that came first
            Fail(QStringLiteral("Unable to create"), name, temporary.errorString());
    }
    Fail(QStringLiteral("Unable to create"), path,
         names == 1 ? QStringLiteral("it already exists") : QStringLiteral("every numbered name is taken"));
}

// Copies the rest of source into target from where both stand.
void CopyRest(QFile& source, QFileDevice& target, const QString& shownName)
{
#ifdef __linux__
    // The file system's own copy first: a clone shares the blocks until either side is written,
    // and an in-kernel copy never brings the bytes into this process.
    if (::ioctl(target.handle(), FICLONE, source.handle()) == 0)
        return;
    for (;;) {
        const ssize_t copied = ::copy_file_range(source.handle(), nullptr, target.handle(), nullptr, size_t(1) << 30, 0);
        if (copied == 0)
            return;
        if (copied < 0) {
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                break; // not between these two: copy through the process from where it stopped
            Fail(QStringLiteral("Unable to write"), shownName, SystemReason(errno));
        }
    }
    std::vector<char> buffer(size_t(1) << 20);
    for (;;) {
        const ssize_t got = ::read(source.handle(), buffer.data(), buffer.size());
        if (got < 0)
            Fail(QStringLiteral("Unable to read"), source.fileName(), SystemReason(errno));
        if (got == 0)
            return;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(target.handle(), buffer.data() + done, size_t(got - done));
            if (put < 0)
                Fail(QStringLiteral("Unable to write"), shownName, SystemReason(errno));
            done += put;
        }
    }
#else
    std::vector<char> buffer(size_t(1) << 20);
    for (;;) {
        const qint64 got = source.read(buffer.data(), qint64(buffer.size()));
        if (got < 0)
            Fail(QStringLiteral("Unable to read"), source.fileName(), source.errorString());
        if (got == 0)
            break;
        errno = 0;
        if (target.write(buffer.data(), got) != got) {
            const int error = errno;
            Fail(QStringLiteral("Unable to write"), shownName, Reason(target, error));
        }
    }
    errno = 0;
    if (!target.flush()) {
        const int error = errno;
        Fail(QStringLiteral("Unable to write"), shownName, Reason(target, error));
    }
#endif
}

#ifdef _WIN32
using Closer = decltype([](FILE* f) { fclose(f); });
#endif
} // namespace

FileBytes ReadWholeFile(const QString& path, void* (*allocate)(size_t), void (*deallocate)(void*),
                        const ByteWatcher& seen)
{
    constexpr size_t Piece = size_t(1) << 19;
    struct Block {
        void* data = nullptr;
        void (*release)(void*);
        ~Block()
        {
            if (data)
                release(data);
        }
    } block{nullptr, deallocate};
    size_t size = 0;

    // Only a regular file, opened without waiting: a pipe or a device is refused. On Windows,
    // writers are denied while the file is read, as the driver expects.
    TInputFile input(path, TInputFile::DenyWriters);
#ifdef _WIN32
    FILE* const file = input.Stream();
    const long long length = input.Size();
    block.data = allocate(size_t(length) + 1);
    if (!block.data)
        throw std::bad_alloc();
    while (size < size_t(length)) {
        char* at = static_cast<char*>(block.data) + size;
        const size_t got = fread(at, 1, std::min(Piece, size_t(length) - size), file);
        if (ferror(file))
            Fail(QStringLiteral("Unable to read"), path, QStringLiteral("read error"));
        if (got == 0)
            break;
        if (seen)
            seen(std::string_view(at, got));
        size += got;
    }
#else
    QFile file;
    if (!file.open(input.Handle(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        Fail(QStringLiteral("Unable to open"), path, file.errorString());
    const qint64 length = input.Size();
    block.data = allocate(size_t(length) + 1);
    if (!block.data)
        throw std::bad_alloc();
    // A file that shrinks meanwhile gives fewer bytes; one that grows is read up to the size seen.
    while (qint64(size) < length) {
        char* at = static_cast<char*>(block.data) + size;
        const qint64 got = file.read(at, std::min(qint64(Piece), length - qint64(size)));
        if (got < 0)
            Fail(QStringLiteral("Unable to read"), path, file.errorString());
        if (got == 0)
            break;
        if (seen)
            seen(std::string_view(at, size_t(got)));
        size += size_t(got);
    }
#endif
    FileBytes bytes{block.data, size};
    block.data = nullptr;
    return bytes;
}

void WriteFileAtomically(const QString& path, const std::function<void(ByteSink&)>& produce, const ByteWatcher& written,
                         const std::function<void()>& beforeReplace)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("Unable to create"), path, file.errorString());
    try {
        KeepAttributes(path, file.handle());
        Produce(file, path, produce, written);
        if (beforeReplace)
            beforeReplace();
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        Fail(QStringLiteral("Unable to replace"), path, file.errorString());
}

QString WriteNewFile(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    const std::unique_ptr<QTemporaryFile> temporary = TemporaryBeside(path, produce);
    return NameNewFile(*temporary, path);
}

void WriteFileUnderFreeName(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    const std::unique_ptr<QTemporaryFile> temporary = TemporaryBeside(path, produce);
    NameNewFile(*temporary, path, 1);
}

std::filesystem::path FsPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

namespace {
// Gives path the complete file named, in one rename that replaces a link rather than following
// it; the named file goes on failure.
void RenameOver(const QString& named, const QString& path)
{
    std::error_code error;
    std::filesystem::rename(FsPath(named), FsPath(path), error);
    if (error) {
        QFile::remove(named);
        Fail(QStringLiteral("Unable to replace"), path, QString::fromStdString(error.message()));
    }
}
} // namespace

void ReplaceByWriting(const QString& path, const std::function<void(const QString& temporaryName)>& write)
{
    // The temporary file only reserves a name nobody else has: Qt on Windows keeps the file of a
    // QTemporaryFile from being replaced while the object lives, so the object ends first.
    QString named;
    {
        const QFileInfo info(path);
        QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX.tmp"));
        if (!temporary.open())
            Fail(QStringLiteral("Unable to create"), path, temporary.errorString());
        temporary.setAutoRemove(false);
        named = temporary.fileName();
    }
    try {
        write(named);
    } catch (...) {
        QFile::remove(named);
        throw;
    }
    RenameOver(named, path);
}

void ReplaceWithNewFile(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    std::unique_ptr<QTemporaryFile> temporary = TemporaryBeside(path, produce);
    const QString named = temporary->fileName(); // gives an unnamed temporary file its name
#ifdef _WIN32
    // Qt on Windows keeps a QTemporaryFile's file open while the object lives, and an open file
    // cannot be renamed there: the object ends first, and the file is removed on failure.
    temporary->setAutoRemove(false);
    temporary.reset();
#else
    temporary->close();
#endif
    if (temporary)
        temporary->setAutoRemove(false); // the name goes to path, or RenameOver removes it
    RenameOver(named, path);
}

QString CopyToNewFile(const QString& source, const QString& path)
{
    if (!QFileInfo(source).isFile())
        Fail(QStringLiteral("Unable to read"), source, QStringLiteral("it is not a regular file"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("Unable to open"), source, in.errorString());
    const std::unique_ptr<QTemporaryFile> temporary =
        TemporaryBeside(path, [&](QTemporaryFile& file) { CopyRest(in, file, path); });
    return NameNewFile(*temporary, path);
}
