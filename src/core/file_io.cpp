#include "file_io.h"

#include "file_stamp.h"
#include "input_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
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
// far as its flags go: run as root, a read-only file would come back writable. Only a regular
// file passes them on; a link's target is not looked at.
void KeepAttributes([[maybe_unused]] const QString& path, [[maybe_unused]] int handle)
{
#ifndef _WIN32
    struct stat old {};
    if (handle < 0 || ::lstat(QFile::encodeName(path).constData(), &old) != 0 || !S_ISREG(old.st_mode))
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

} // namespace

FileBytes ReadWholeFile(const QString& path, void* (*allocate)(size_t), void (*deallocate)(void*),
                        const ByteWatcher& seen, QByteArray* copy)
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
    if (copy)
        *copy = QByteArray(qsizetype(length), Qt::Uninitialized);
    while (size < size_t(length)) {
        char* at = static_cast<char*>(block.data) + size;
        const size_t got = fread(at, 1, std::min(Piece, size_t(length) - size), file);
        if (ferror(file))
            Fail(QStringLiteral("Unable to read"), path, QStringLiteral("read error"));
        if (got == 0)
            break;
        if (seen)
            seen(std::string_view(at, got));
        if (copy)
            std::memcpy(copy->data() + size, at, got);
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
    if (copy)
        *copy = QByteArray(qsizetype(length), Qt::Uninitialized);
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
        if (copy)
            std::memcpy(copy->data() + size, at, size_t(got));
        size += size_t(got);
    }
#endif
    if (copy)
        copy->truncate(qsizetype(size));
    FileBytes bytes{block.data, size};
    block.data = nullptr;
    return bytes;
}

std::filesystem::path FsPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

Standing StandingAt(const QString& path)
{
    std::error_code error;
    switch (std::filesystem::symlink_status(FsPath(path), error).type()) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none: // not even looked at: what then tries says why
        return Standing::Nothing;
    case std::filesystem::file_type::regular:
        return Standing::Regular;
    case std::filesystem::file_type::symlink:
        return Standing::Link;
    case std::filesystem::file_type::directory:
        return Standing::Folder;
    default:
        return Standing::Other;
    }
}

namespace {
// The complete temporary file under a name of its own and closed, ready for the one rename: the
// last look before a replace is then followed by nothing but that rename.
QString ReadyToRename(std::unique_ptr<QTemporaryFile>& temporary)
{
    const QString named = temporary->fileName(); // gives an unnamed temporary file its name
#ifdef _WIN32
    // Qt on Windows keeps a QTemporaryFile's file open while the object lives, and an open file
    // cannot be renamed there: the object ends first.
    temporary->setAutoRemove(false);
    temporary.reset();
#else
    temporary->close();
    temporary->setAutoRemove(false);
#endif
    return named;
}

// The temporary file, complete, takes path under mode; returns the name it got.
QString Publish(std::unique_ptr<QTemporaryFile>& temporary, const QString& path, TWriteMode mode,
                const std::function<void()>& beforeReplace, const std::function<void()>& lastLook = {})
{
    if (mode == TWriteMode::NewOnly || mode == TWriteMode::Numbered) {
        if (beforeReplace)
            beforeReplace();
        return NameNewFile(*temporary, path, mode == TWriteMode::NewOnly ? 1 : 9999);
    }
    const Standing standing = StandingAt(path);
    if (standing == Standing::Folder || (standing == Standing::Other && mode == TWriteMode::Replace))
        Fail(QStringLiteral("Unable to replace"), path, QStringLiteral("it is not a regular file"));
    if (standing == Standing::Regular)
        KeepAttributes(path, int(temporary->handle()));
    if (beforeReplace)
        beforeReplace();
    // Named only now: a kill while the hook waited leaves no temporary file behind.
    const QString named = ReadyToRename(temporary);
    try {
        if (lastLook)
            lastLook();
    } catch (...) {
        QFile::remove(named);
        throw;
    }
    // One rename replaces whatever entry has the name; a link is replaced, not followed.
    std::error_code error;
    std::filesystem::rename(FsPath(named), FsPath(path), error);
    if (error) {
        QFile::remove(named);
        Fail(QStringLiteral("Unable to replace"), path, QString::fromStdString(error.message()));
    }
    return path;
}

#ifndef _WIN32
TSeenFile::Identity IdentityOf(const struct stat& st)
{
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, qint64(st.st_size)};
}
#endif

#ifdef _WIN32
TSeenFile::Identity IdentityOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info))
        return {};
    const auto join = [](DWORD high, DWORD low) { return (uint64_t(high) << 32) | low; };
    return {info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
            int64_t(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)) * 100, 0,
            qint64(join(info.nFileSizeHigh, info.nFileSizeLow))};
}
#endif

// What the file open in source, or named path, is now.
TSeenFile::Identity IdentityNow([[maybe_unused]] const QFile* source, const QString& path)
{
#ifdef _WIN32
    if (source)
        return IdentityOf(HANDLE(_get_osfhandle(source->handle())));
    // Opened for its attributes only, sharing everything: nobody else's use of the file is hindered.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                    FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    const TSeenFile::Identity identity = IdentityOf(file);
    CloseHandle(file);
    return identity;
#else
    struct stat st {};
    if (source ? ::fstat(source->handle(), &st) != 0 : ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return IdentityOf(st);
#endif
}

// Hashes the whole of file from its start.
void HashWhole(QFileDevice& file, const QString& shownName, TStampHash& hash)
{
    std::vector<char> buffer(size_t(1) << 20);
#ifdef __linux__
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(file.handle(), buffer.data(), buffer.size(), at);
        if (got < 0)
            Fail(QStringLiteral("Unable to read"), shownName, SystemReason(errno));
        if (got == 0)
            return;
        hash.Add(std::string_view(buffer.data(), size_t(got)));
        at += got;
    }
#else
    if (!file.seek(0))
        Fail(QStringLiteral("Unable to read"), shownName, file.errorString());
    for (;;) {
        const qint64 got = file.read(buffer.data(), qint64(buffer.size()));
        if (got < 0)
            Fail(QStringLiteral("Unable to read"), shownName, file.errorString());
        if (got == 0)
            return;
        hash.Add(std::string_view(buffer.data(), size_t(got)));
    }
#endif
}

// source opened for reading, when it is a regular file; throws otherwise.
void OpenSource(QFile& in, const QString& source)
{
#ifdef _WIN32
    if (!QFileInfo(source).isFile())
        Fail(QStringLiteral("Unable to read"), source, QStringLiteral("it is not a regular file"));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("Unable to open"), source, in.errorString());
#else
    // Opened without waiting: a pipe put at the name in the meantime is refused, not waited on.
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        Fail(QStringLiteral("Unable to open"), source, SystemReason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(QStringLiteral("Unable to read"), source, QStringLiteral("it is not a regular file"));
    }
    if (!in.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Fail(QStringLiteral("Unable to open"), source, in.errorString());
    }
#endif
}
} // namespace

QString WriteFileSafely(const QString& path, TWriteMode mode, const std::function<void(ByteSink&)>& produce,
                  const TWriteHooks& hooks)
{
    // QTemporaryFile buffers; the sink already hands over large blocks.
    std::unique_ptr<QTemporaryFile> temporary =
        TemporaryBeside(path, [&](QTemporaryFile& file) { Produce(file, path, produce, hooks.Written); });
    return Publish(temporary, path, mode, hooks.BeforeReplace, hooks.LastLook);
}

TSeenFile SeeFile(const QString& path)
{
    QFile in(path);
    OpenSource(in, path);
    TStampHash hash;
    HashWhole(in, path, hash);
    return {hash.Size(), hash.Value(), IdentityNow(&in, path)};
}

QString CopyToNewFile(const QString& source, const QString& path, TSeenFile* seen)
{
    QFile in(source);
    OpenSource(in, source);
    TSeenFile copied;
    std::unique_ptr<QTemporaryFile> temporary = TemporaryBeside(path, [&](QTemporaryFile& file) {
        CopyRest(in, file, path);
        if (!seen)
            return;
        // The copy's own bytes, after the copy: what the backup holds is what gets compared.
        copied.Is = IdentityNow(&in, source);
        TStampHash hash;
        HashWhole(file, path, hash);
        copied.Size = hash.Size();
        copied.Hash = hash.Value();
    });
    const QString name = Publish(temporary, path, TWriteMode::Numbered, {});
    if (seen)
        *seen = copied;
    return name;
}

bool StillStands(const QString& path, const TSeenFile& seen)
{
    const TSeenFile::Identity now = IdentityNow(nullptr, path);
    return now.Size >= 0 && now == seen.Is;
}

#ifdef _WIN32
bool AppendToFile(const QString& path, std::string_view bytes)
{
    // Never through a link or another reparse point standing at the name.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                    FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    bool ok = GetFileInformationByHandle(file, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    DWORD written = 0;
    ok = ok && WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == DWORD(bytes.size());
    CloseHandle(file);
    return ok;
}
#else
namespace {
// path opened for appending when it is a regular file of one name: a second name planted there
// would make the records someone else's. No link is followed, and a FIFO does not keep the open
// waiting.
int OpenForAppend(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        const bool plain = S_ISREG(st.st_mode);
        ::close(fd);
        errno = plain ? EMLINK : EINVAL;
        return -1;
    }
    return fd;
}
} // namespace

bool AppendToFile(const QString& path, std::string_view bytes)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = OpenForAppend(name, 0);
    if (fd < 0 && (errno == ELOOP || errno == EMLINK) && ::unlink(name.constData()) == 0)
        fd = OpenForAppend(name, O_EXCL);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ::close(fd);
    return ok;
}
#endif
