#include "file_stamp.h"

#include "file_io.h"

#include <QFileInfo>
#include <QHash>

#include <cstdlib>
#include <memory>

namespace {
// Fixed, so that stamps taken at different times compare.
constexpr size_t Seed = 0x5717a41c;
} // namespace

TFileStamp StampOf(const QString& path, const void* bytes, size_t size)
{
    const QFileInfo info(path);
    return {qint64(size), info.lastModified(), qHashBits(bytes, size, Seed)};
}

std::optional<TFileStamp> StampOnDisk(const QString& path)
{
    try {
        const FileBytes bytes = ReadWholeFile(path, std::malloc, std::free);
        const std::unique_ptr<void, decltype(&std::free)> owned(bytes.data, &std::free);
        return StampOf(path, bytes.data, bytes.size);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
