#include "file_stamp.h"

#include "input_file.h"

#include <QFileInfo>

#include <xxhash.h>

namespace {
// Fixed, so that stamps taken at different times compare.
constexpr XXH64_hash_t Seed = 0x5717a41c;
// Small enough to stay in the cache, large enough for few reads.
constexpr qint64 PieceSize = qint64(1) << 18;
} // namespace

struct TStampHash::State {
    XXH3_state_t Xxh;
};

TStampHash::TStampHash()
    : Hashing(std::make_unique<State>())
{
    XXH3_64bits_reset_withSeed(&Hashing->Xxh, Seed);
}

TStampHash::~TStampHash() = default;

void TStampHash::Add(std::string_view bytes)
{
    XXH3_64bits_update(&Hashing->Xxh, bytes.data(), bytes.size());
    Bytes += qint64(bytes.size());
}

uint64_t TStampHash::Value() const
{
    return XXH3_64bits_digest(&Hashing->Xxh);
}

TFileStamp StampOf(const QString& path, const void* bytes, size_t size)
{
    return {qint64(size), QFileInfo(path).lastModified(), StampHashOf(bytes, size)};
}

uint64_t StampHashOf(const void* bytes, size_t size)
{
    return XXH3_64bits_withSeed(bytes, size, Seed);
}

TFileStamp StampOf(const QString& path, const TStampHash& written)
{
    return {written.Size(), QFileInfo(path).lastModified(), written.Value()};
}

std::optional<TFileStamp> StampOnDisk(const QString& path)
{
    // Hashed piece by piece to its end, so any size costs one piece of memory, and bytes added
    // meanwhile still make the stamp differ.
    try {
        TInputFile file(path);
        TStampHash hash;
        const std::unique_ptr<char[]> piece(new char[size_t(PieceSize)]);
        while (const qint64 got = file.Read(piece.get(), PieceSize))
            hash.Add(std::string_view(piece.get(), size_t(got)));
        return StampOf(path, hash);
    } catch (const FileError&) {
        return std::nullopt;
    }
}
