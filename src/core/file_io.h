#pragma once
// Whole-file reads and atomic writes of the preference file and its copies.

#include <QString>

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
// given, gets the bytes piece by piece as they arrive, while they are still in the cache.
struct FileBytes {
    void* data = nullptr;
    size_t size = 0;
};
FileBytes ReadWholeFile(const QString& path, void* (*allocate)(size_t), void (*deallocate)(void*),
                        const ByteWatcher& seen = {});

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
    // A NUL-terminated string, measured while it is copied (names are short; measuring them
    // first would read each twice). Returns its length.
    size_t AppendString(const char* s)
    {
        const char* const start = s;
        for (;;) {
            char* out = Buffer.get() + Used;
            char* const end = Buffer.get() + FlushSize;
            while (out != end && *s)
                *out++ = *s++;
            Used = size_t(out - Buffer.get());
            if (!*s)
                return size_t(s - start);
            Flush();
        }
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

// Writes path through a temporary file that replaces it only when every byte is on disk:
// a failure or a crash part-way leaves the old file whole. An existing file keeps its
// permission bits, and its owner and group where the process may set them. beforeReplace, if
// given, runs when the new file is complete, right before it takes the old one's place; what it
// throws stops the write. Throws FileError.
void WriteFileAtomically(const QString& path, const std::function<void(ByteSink&)>& produce,
                         const ByteWatcher& written = {}, const std::function<void()>& beforeReplace = {});

// Writes a new file named path, or path with "-2", "-3", ... before its extension when that
// name is taken, and returns the name used. The bytes go to a temporary file that gets the name
// only when complete and on disk, so a crash never leaves a partial file under it; whatever
// already has the name, a link included, is neither written through nor replaced.
// Throws FileError.
QString WriteNewFile(const QString& path, const std::function<void(ByteSink&)>& produce);

// WriteNewFile under path itself: where anything has that name already (a link included), nothing
// is written and FileError says "it already exists".
void WriteFileUnderFreeName(const QString& path, const std::function<void(ByteSink&)>& produce);

// Gives path a complete new file in one step: a link standing at path is replaced, never
// followed. Throws FileError.
void ReplaceWithNewFile(const QString& path, const std::function<void(ByteSink&)>& produce);

// ReplaceWithNewFile for a file that write produces itself under the temporary name it is given.
void ReplaceByWriting(const QString& path, const std::function<void(const QString& temporaryName)>& write);

// A new file named like WriteNewFile's holding the bytes of source as they are on disk, and its
// name. The copy is the file system's own where it has one (a copy-on-write clone, else a copy
// made inside the system): a file of its own, never a second name of source, so nothing written
// to source later reaches it. Throws FileError.
QString CopyToNewFile(const QString& source, const QString& path);

// A path as the system's file functions take it.
std::filesystem::path FsPath(const QString& path);

// How the system compares file names.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
inline constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif
