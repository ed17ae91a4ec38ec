#pragma once
// Every file the program reads comes through here: only a regular file (a pipe or a device
// would keep the reader waiting, or give bytes without end), opened without waiting, and never
// more of it than the limit of its kind.

#include "file_io.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <variant>

// The most each kind of input file may hold. Each is far above what the program writes of that
// kind for the largest driver files; a bigger file is refused before anything is allocated.
namespace InputLimit {
inline constexpr qint64 CurveFile = qint64(1) << 20;          // one curve: a few hundred bytes
inline constexpr qint64 CurveSet = qint64(256) << 20;         // every curve of a file, for people
inline constexpr qint64 Recording = qint64(64) << 20;         // minutes of strokes
inline constexpr qint64 AppliedRecord = qint64(64) << 20;     // every curve of a file, compact
inline constexpr qint64 KeptState = qint64(4) << 10;          // one hash
inline constexpr qint64 BackupLogTail = qint64(4) << 20;      // the end of the log that is read
inline constexpr qint64 SettingsFile = qint64(1) << 20;       // a few flags
inline constexpr qint64 BackupPointRecord = qint64(64) << 10; // one path
inline constexpr qint64 DesktopBackup = qint64(1) << 20;      // a line per stylus end
inline constexpr qint64 DesktopSettings = qint64(16) << 20;   // all of a desktop's settings of a user
} // namespace InputLimit

// Why an input file was not read. what() is the whole sentence ("Unable to read "<path>": it is
// not a regular file"), Reason() only what follows the colon.
class InputFileError : public FileError {
public:
    InputFileError(const QString& action, const QString& path, const QString& reason);
    const QString& Reason() const { return Why; }

private:
    QString Why;
};

// An input file opened for reading. Only a regular file is kept open: anything else is refused
// without waiting for it. Throws InputFileError.
class TInputFile {
public:
    enum Options {
        Plain = 0,
        NoLinks = 1,     // a link standing at the name is refused, not followed
        DenyWriters = 2, // other programs may not write the file while it is open (where the system supports that)
    };
    explicit TInputFile(const QString& path, int options = Plain);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    const QString& Path() const { return Name; }
    qint64 Size() const { return Length; } // when it was opened
    // Up to size bytes from where the file stands into at: fewer only at its end, 0 there.
    qint64 Read(char* at, qint64 size);
    void Seek(qint64 offset);
#ifdef _WIN32
    // The open stream, still owned by this object.
    FILE* Stream() const { return File; }
#else
    // The open descriptor, still owned by this object.
    int Handle() const { return Fd; }
#endif

private:
    QString Name;
    qint64 Length = 0;
#ifdef _WIN32
    FILE* File = nullptr;
#else
    int Fd = -1;
#endif
};

// The whole file at path, when it holds at most limit bytes: a bigger one is refused without
// reading it, and one that grows meanwhile is read only up to the size it had. Throws
// InputFileError.
QByteArray ReadInputFile(const QString& path, qint64 limit, int options = TInputFile::Plain);

// The same, as the bytes or the reason there are none.
std::variant<QByteArray, QString> ReadInput(const QString& path, qint64 limit, int options = TInputFile::Plain);

// At most the last tail bytes of the file at path, and whether that is less than the whole.
// Throws InputFileError.
QByteArray ReadInputTail(const QString& path, qint64 tail, bool& partial, int options = TInputFile::Plain);
