#pragma once
// What a file was when it was read: enough to tell later whether anything changed it since.

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>

struct TFileStamp {
    qint64 Size = -1;
    QDateTime Modified;
    size_t Hash = 0; // of the content; a change detector, not a signature

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of bytes just read from path (its size and time are read from the disk).
TFileStamp StampOf(const QString& path, const void* bytes, size_t size);

// The stamp of the file as it is on disk now; nothing when it cannot be read.
std::optional<TFileStamp> StampOnDisk(const QString& path);
