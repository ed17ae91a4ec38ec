#pragma once
// What a file was when it was read: enough to tell later whether anything changed it since.

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

struct TFileStamp {
    qint64 Size = -1;
    QDateTime Modified;
    uint64_t Hash = 0; // of the content; a change detector, not a signature

    bool operator==(const TFileStamp&) const = default;
};

// The content hash of a stamp, taken piece by piece as the bytes go by: the same value as for
// all the bytes at once.
class TStampHash {
public:
    TStampHash();
    ~TStampHash();
    void Add(std::string_view bytes);
    qint64 Size() const { return Bytes; }
    uint64_t Value() const;

private:
    struct State;
    std::unique_ptr<State> Hashing;
    qint64 Bytes = 0;
};

// The stamp of bytes just read from path (its size and time are read from the disk).
TFileStamp StampOf(const QString& path, const void* bytes, size_t size);

// The content hash of a stamp of these bytes, alone.
uint64_t StampHashOf(const void* bytes, size_t size);

// The stamp of bytes just written to path, hashed while they were written.
TFileStamp StampOf(const QString& path, const TStampHash& written);

// The stamp of the file as it is on disk now, read piece by piece; nothing when it cannot be read.
std::optional<TFileStamp> StampOnDisk(const QString& path);
