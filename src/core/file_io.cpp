#include "file_io.h"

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

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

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

std::filesystem::path FsPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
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

// A complete, synced temporary file beside path holding what produce writes.
std::unique_ptr<QTemporaryFile> TemporaryBeside(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    const QFileInfo info(path);
    auto file = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                                 + QStringLiteral(".XXXXXX.tmp"));
    if (!file->open())
        Fail(QStringLiteral("Unable to create"), path, file->errorString());
    // QTemporaryFile buffers; the sink already hands over large blocks.
    Produce(*file, path, produce);
#ifndef _WIN32
    if (::fsync(file->handle()) != 0)
        Fail(QStringLiteral("Unable to write"), path, SystemReason(errno));
#endif
    return file;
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

    // Opening a pipe or a device would wait for a writer or read without end.
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
        Fail(QStringLiteral("Unable to read"), path, QStringLiteral("it is not a regular file"));
#ifdef _WIN32
    // Deny writers while the file is read, as the driver expects.
    std::unique_ptr<FILE, Closer> file(_wfsopen(reinterpret_cast<const wchar_t*>(path.utf16()), L"rb", _SH_DENYWR));
    if (!file)
        Fail(QStringLiteral("Unable to open"), path, QStringLiteral("the file cannot be opened"));
    _fseeki64(file.get(), 0, SEEK_END);
    const long long length = _ftelli64(file.get());
    _fseeki64(file.get(), 0, SEEK_SET);
    if (length < 0)
        Fail(QStringLiteral("Unable to read"), path, QStringLiteral("the size is unknown"));
    block.data = allocate(size_t(length) + 1);
    if (!block.data)
        throw std::bad_alloc();
    while (size < size_t(length)) {
        char* at = static_cast<char*>(block.data) + size;
        const size_t got = fread(at, 1, std::min(Piece, size_t(length) - size), file.get());
        if (ferror(file.get()))
            Fail(QStringLiteral("Unable to read"), path, QStringLiteral("read error"));
        if (got == 0)
            break;
        if (seen)
            seen(std::string_view(at, got));
        size += got;
    }
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("Unable to open"), path, file.errorString());
    const qint64 length = file.size();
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

void WriteFileAtomically(const QString& path, const std::function<void(ByteSink&)>& produce, const ByteWatcher& written)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("Unable to create"), path, file.errorString());
    try {
        KeepAttributes(path, file.handle());
        Produce(file, path, produce, written);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        Fail(QStringLiteral("Unable to replace"), path, file.errorString());
}

QString WriteNewFile(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    // Anything at the name, a dangling link included, makes it taken.
    const auto taken = [](const QString& name) {
        std::error_code error;
        return std::filesystem::symlink_status(FsPath(name), error).type() != std::filesystem::file_type::not_found;
    };
    for (int n = 1; n < 10000; ++n) {
        const QString name = Numbered(path, n);
        if (taken(name))
            continue;
        const std::unique_ptr<QTemporaryFile> temporary = TemporaryBeside(path, produce);
        // Qt gives the name only where nothing has it yet, and never through a link. Where the
        // system supports it the temporary file has no name before, so a crash leaves nothing.
        if (temporary->rename(name)) {
            temporary->setAutoRemove(false);
            return name;
        }
        if (!taken(name)) // not a writer that came first
            Fail(QStringLiteral("Unable to create"), name, temporary->errorString());
    }
    Fail(QStringLiteral("Unable to create"), path, QStringLiteral("every numbered name is taken"));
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
    const FileBytes bytes = ReadWholeFile(source, std::malloc, std::free);
    const std::unique_ptr<void, decltype(&std::free)> owned(bytes.data, &std::free);
    return WriteNewFile(path, [&](ByteSink& out) {
        out.Append(std::string_view(static_cast<const char*>(bytes.data), bytes.size));
    });
}

QString LinkToNewName([[maybe_unused]] const QString& source, [[maybe_unused]] const QString& path)
{
#ifndef _WIN32
    if (!QFileInfo(source).isFile())
        return {};
    const QByteArray from = QFile::encodeName(source);
    for (int n = 1; n < 10000; ++n) {
        const QString name = Numbered(path, n);
        // The name is made only where nothing has it yet; a link standing there is not followed.
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(name).constData(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
#endif
    return {};
}

void UnshareFile(const QString& path, const QString& other)
{
    std::error_code error;
    if (!std::filesystem::equivalent(FsPath(path), FsPath(other), error) || error)
        return;
    const FileBytes bytes = ReadWholeFile(path, std::malloc, std::free);
    const std::unique_ptr<void, decltype(&std::free)> owned(bytes.data, &std::free);
    ReplaceWithNewFile(path, [&](ByteSink& out) {
        out.Append(std::string_view(static_cast<const char*>(bytes.data), bytes.size));
    });
}
