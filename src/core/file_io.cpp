#include "file_io.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#ifdef _WIN32
#include <share.h>
#include <stdio.h>
#endif

#include <memory>

namespace {
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void Fail(const QString& what, const QString& path, const QString& reason)
{
    throw FileError(QStringLiteral("%1 \"%2\": %3").arg(what, Shown(path), reason).toStdString());
}

class SaveFileSink final : public ByteSink {
public:
    SaveFileSink(QSaveFile& file)
        : File(file)
    {
        Buffer.reserve(FlushSize + 4096);
    }
    void Flush() override
    {
        // A short write (full disk, size limit) must fail the save, not truncate the file.
        if (!Buffer.empty() && File.write(Buffer.data(), qint64(Buffer.size())) != qint64(Buffer.size()))
            Fail(QStringLiteral("Unable to write"), File.fileName(), File.errorString());
        Buffer.clear();
    }

private:
    QSaveFile& File;
};

#ifdef _WIN32
using Closer = decltype([](FILE* f) { fclose(f); });
#endif
} // namespace

FileBytes ReadWholeFile(const QString& path, void* (*allocate)(size_t), void (*deallocate)(void*))
{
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
    size = fread(block.data, 1, size_t(length), file.get());
    if (ferror(file.get()))
        Fail(QStringLiteral("Unable to read"), path, QStringLiteral("read error"));
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Unable to open"), path, file.errorString());
    const qint64 length = file.size();
    block.data = allocate(size_t(length) + 1);
    if (!block.data)
        throw std::bad_alloc();
    // A file that shrinks meanwhile gives fewer bytes; one that grows is read up to the size seen.
    while (qint64(size) < length) {
        const qint64 got = file.read(static_cast<char*>(block.data) + size, length - qint64(size));
        if (got < 0)
            Fail(QStringLiteral("Unable to read"), path, file.errorString());
        if (got == 0)
            break;
        size += size_t(got);
    }
#endif
    FileBytes bytes{block.data, size};
    block.data = nullptr;
    return bytes;
}

void WriteFileAtomically(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("Unable to create"), path, file.errorString());
    try {
        SaveFileSink sink(file);
        produce(sink);
        sink.Flush();
        if (!file.flush() || file.error() != QFileDevice::NoError)
            Fail(QStringLiteral("Unable to write"), path, file.errorString());
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        Fail(QStringLiteral("Unable to replace"), path, file.errorString());
}
