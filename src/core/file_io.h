#pragma once
// Whole-file reads and atomic writes of the preference file and its copies.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// A failed read or write; what() is the text a person is shown.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes on their way to or from a file, seen once each, in order.
using ByteWatcher = std::function<void(std::string_view bytes)>;

// The whole file in one block from allocate(), which the caller then owns. While it is read,
// other programs may read the file but not write it (where the system supports that). seen, if
// given, gets the bytes piece by piece as they arrive, while they are still in the cache; copy,
// if given, is made a second copy of them the same way (for a parser that works in place, so
// that the bytes as read are kept without another pass over them).
struct FileBytes {
    void* data = nullptr;
    size_t size = 0;
};
FileBytes ReadWholeFile(const QString& path, void* (*allocate)(size_t), void (*deallocate)(void*),
                        const ByteWatcher& seen = {}, QByteArray* copy = nullptr);

// Collects output and hands it to the file in large blocks. A writer appends millions of small
// pieces: each is one bounds check and a copy.
class ByteSink {
public:
    void Append(std::string_view text)
    {
        if (text.size() > FlushSize - Used) {
            Flush();
            if (text.size() > FlushSize) {
                Pass(text);
                return;
            }
        }
        std::memcpy(Buffer.get() + Used, text.data(), text.size());
        Used += text.size();
    }
    void Append(char c)
    {
        if (Used == FlushSize)
            Flush();
        Buffer[Used++] = c;
    }
    // Hands what was collected to the file.
    void Flush()
    {
        if (Used)
            Pass(std::string_view(Buffer.get(), Used));
        Used = 0;
    }

protected:
    ByteSink()
        : Buffer(std::make_unique<char[]>(FlushSize))
    {
    }
    ~ByteSink() = default;
    // Writes bytes to the file, or throws.
    virtual void Pass(std::string_view bytes) = 0;

private:
    static constexpr size_t FlushSize = 1 << 18;
    std::unique_ptr<char[]> Buffer;
    size_t Used = 0;
};

// The one way Stylarix writes a file. The bytes go to a temporary file beside path, which takes
// the name only when every byte is on disk, in one rename: a failure or a crash part-way leaves
// what had the name whole, and never a partial file under it. Only regular files are written,
// and nothing is ever written through a link or into a FIFO or device: a link standing at the
// name is replaced, never followed. How what already has the name is treated:
enum class TWriteMode {
    // A regular file is replaced, keeping its permission bits, and its owner and group where the
    // process may set them; a link is replaced; anything else (a FIFO, a device, a folder) is
    // refused. For files a person names.
    Replace,
    // As Replace, and a FIFO or device node standing at the name is replaced too, never opened:
    // for the program's own files, which nothing else should have put there.
    ReplaceEntry,
    // Only where nothing has the name yet (a link, even a dangling one, counts): "it already exists".
    NewOnly,
    // The name, or the name with "-2", "-3", ... before its extension where that is taken.
    Numbered,
};

struct TWriteHooks {
    ByteWatcher Written;                 // the bytes as they go to the file
    std::function<void()> BeforeReplace; // runs when the new file is complete, before it takes the
                                         // name; what it throws stops the write
    std::function<void()> LastLook;      // a quick check, run when nothing but the one rename is left
                                         // (a replace only); what it throws stops the write
};

// Writes what produce gives and returns the name the file got (path, or a numbered one).
// Throws FileError.
QString WriteFileSafely(const QString& path, TWriteMode mode, const std::function<void(ByteSink&)>& produce,
                  const TWriteHooks& hooks = {});

// A file as it was seen: its bytes, hashed as they were read or copied, and the file itself, so
// that a later look can tell whether that file still stands at its name, unchanged.
struct TSeenFile {
    qint64 Size = 0;
    uint64_t Hash = 0; // the same value as TStampHash over the same bytes
    struct Identity {
        uint64_t Device = 0, Inode = 0;
        int64_t ModifiedNs = 0, ChangedNs = 0;
        qint64 Size = -1;
        bool operator==(const Identity&) const = default;
    } Is;
};

// Reads path through and says what it holds. Throws FileError.
TSeenFile SeeFile(const QString& path);

// A new file named as for TWriteMode::Numbered holding the bytes of source as they are on disk,
// and its name. The copy is the file system's own where it has one (a copy-on-write clone, else
// a copy made inside the system): a file of its own, never a second name of source, so nothing
// written to source later reaches it. seen, if given, gets the hash of the copy's own bytes and
// what source was when they were copied. Throws FileError.
QString CopyToNewFile(const QString& source, const QString& path, TSeenFile* seen = nullptr);

// Whether the file at path is still the one seen: the same file, not written since.
bool StillStands(const QString& path, const TSeenFile& seen);

// Appends bytes to path in one write, creating it where missing: for a log shared by writers,
// whose records must not interleave. Only a regular file of one name is appended to; a link or a
// second name standing there is replaced by a new file first. False when it cannot be done.
bool AppendToFile(const QString& path, std::string_view bytes);

// The modes by the names their callers know them by.
inline void WriteFileAtomically(const QString& path, const std::function<void(ByteSink&)>& produce,
                                const ByteWatcher& written = {}, const std::function<void()>& beforeReplace = {})
{
    WriteFileSafely(path, TWriteMode::Replace, produce, {written, beforeReplace, {}});
}
inline QString WriteNewFile(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    return WriteFileSafely(path, TWriteMode::Numbered, produce);
}
inline void WriteFileUnderFreeName(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    WriteFileSafely(path, TWriteMode::NewOnly, produce);
}
inline void ReplaceWithNewFile(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    WriteFileSafely(path, TWriteMode::ReplaceEntry, produce);
}

// What stands at a name, links not followed: Other is a FIFO, a device or a socket.
enum class Standing { Nothing, Regular, Link, Folder, Other };
Standing StandingAt(const QString& path);

// A path as the system's file functions take it.
std::filesystem::path FsPath(const QString& path);

// How the system compares file names.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
inline constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif
