// The one door every write goes through: what it does with whatever already has the name.
#include "file_io.h"
#include "prefs_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace fixture;

namespace {
// What stands at the name before the write.
enum Standing { Nothing, Regular, LinkToVictim, DanglingLink, Fifo, Folder };
// What the write comes to: the bytes under the name, under the numbered name, or nothing.
enum Outcome { AtName, AtNumbered, Refused };

// Indexes the names by the value of Standing, so their order must follow that enum. The index is
// not checked; door_data passes values from Nothing to Folder.
const char* StandingName(int s)
{
    static const char* const names[] = {"nothing", "regular file 0640", "link to a victim", "dangling link", "FIFO", "folder"};
    return names[s];
}

const char* ModeName(TWriteMode mode)
{
    switch (mode) {
    case TWriteMode::Replace: return "Replace";
    case TWriteMode::ReplaceEntry: return "ReplaceEntry";
    case TWriteMode::NewOnly: return "NewOnly";
    case TWriteMode::Numbered: return "Numbered";
    }
    return "";
}

// The table of outcomes that door checks. A free name is written in any mode. Otherwise Replace
// takes over a regular file or a link, ReplaceEntry takes over a FIFO as well, and neither takes
// over a folder. NewOnly gives way to whatever stands there, and Numbered steps aside even for a
// folder, so Expected(Numbered, Folder) is AtNumbered.
Outcome Expected(TWriteMode mode, int s)
{
    if (s == Nothing)
        return AtName;
    switch (mode) {
    case TWriteMode::Replace:
        return s == Fifo || s == Folder ? Refused : AtName;
    case TWriteMode::ReplaceEntry:
        return s == Folder ? Refused : AtName;
    case TWriteMode::NewOnly:
        return Refused;
    case TWriteMode::Numbered:
        return AtNumbered;
    }
    return Refused;
}

// The type of the entry at path, links not followed.
std::filesystem::file_type TypeAt(const QString& path)
{
    // The overload with an error code does not throw. An absent entry gives the type not_found.
    std::error_code error;
    return std::filesystem::symlink_status(FsPath(path), error).type();
}
} // namespace

Q_DECLARE_METATYPE(TWriteMode)

class TestFileIo : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    QString Path(const char* name) const { return Dir.filePath(QLatin1String(name)); }

private slots:
    // Qt Test runs this before each data row. Removing the folder takes everything the last row
    // left, and the folder itself, so it is made again under the same path.
    void init()
    {
        QVERIFY(QDir(Dir.path()).removeRecursively());
        QVERIFY(QDir().mkpath(Dir.path()));
    }

    void door_data()
    {
        QTest::addColumn<TWriteMode>("mode");
        QTest::addColumn<int>("standing");
        QTest::addColumn<int>("outcome");
        // Four modes times six standings make 24 rows. The inner loop relies on the enumerators
        // being consecutive, with Folder the last.
        for (TWriteMode mode : {TWriteMode::Replace, TWriteMode::ReplaceEntry, TWriteMode::NewOnly, TWriteMode::Numbered})
            for (int s = Nothing; s <= Folder; ++s)
                QTest::addRow("%s, %s", ModeName(mode), StandingName(s)) << mode << s << int(Expected(mode, s));
    }
    void door()
    {
        QFETCH(TWriteMode, mode);
        QFETCH(int, standing);
        QFETCH(int, outcome);
        const QString name = Path("file.dat"), numbered = Path("file-2.dat");
        const QString victim = Path("victim.txt"), nowhere = Path("nowhere");
        QVERIFY(Write(victim, "the victim's bytes"));
#ifdef Q_OS_WIN
        if (standing == LinkToVictim || standing == DanglingLink || standing == Fifo)
            QSKIP("links and FIFOs are set up the POSIX way");
#else
        int reader = -1; // a FIFO's reader: a write into it would neither block nor go unseen
        // A failed QVERIFY or QCOMPARE returns from the function, so a destructor closes the
        // descriptor on each way out. Fd is a reference because reader is opened only later.
        const struct Close {
            int& Fd;
            ~Close() { if (Fd >= 0) ::close(Fd); }
        } close{reader};
#endif
        switch (standing) {
        case Regular:
            QVERIFY(Write(name, "old bytes"));
#ifndef Q_OS_WIN
            // chmod is not subject to the umask, so the file has exactly these bits before the
            // write.
            QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0640), 0);
#endif
            break;
        case LinkToVictim: QVERIFY(QFile::link(victim, name)); break;
        case DanglingLink: QVERIFY(QFile::link(nowhere, name)); break;
        case Fifo:
#ifndef Q_OS_WIN
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
            // Without O_NONBLOCK, opening a FIFO for reading waits until a writer opens it, and
            // this test has none yet.
            reader = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
#endif
            break;
        case Folder: QVERIFY(QDir().mkpath(name)); break;
        }
        const std::filesystem::file_type before = TypeAt(name);

        // A write fills one of the two: got with the path written, or error with the reason for
        // the refusal.
        QString got, error;
        try {
            got = WriteFileSafely(name, mode, [](ByteSink& out) { out.Append(std::string_view("new bytes")); });
        } catch (const FileError& e) {
            error = QString::fromUtf8(e.what());
        }

        QCOMPARE(Read(victim), QByteArray("the victim's bytes"));
        // A write that followed the dangling link would have created this file.
        QVERIFY(!QFileInfo::exists(nowhere));
#ifndef Q_OS_WIN
        if (reader >= 0) {
            char byte = 0;
            // read gives 0 when no writer has the FIFO open and -1 when one has but sent nothing.
            // A result of 1 would mean the bytes went in.
            QVERIFY(::read(reader, &byte, 1) <= 0); // nothing went into the FIFO
        }
#endif
        if (outcome == Refused) {
            QVERIFY(got.isEmpty());
            const QString why = mode == TWriteMode::NewOnly ? QStringLiteral("it already exists") : QStringLiteral("it is not a regular file");
            QVERIFY2(error.contains(why), qPrintable(error));
        } else {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const QString written = outcome == AtName ? name : numbered;
            QCOMPARE(got, written);
            // TypeAt does not follow links, so a link at the name must itself have become a
            // regular file, not merely point at one.
            QCOMPARE(TypeAt(written), std::filesystem::file_type::regular);
            QCOMPARE(Read(written), QByteArray("new bytes"));
#ifndef Q_OS_WIN
            if (standing == Regular && outcome == AtName) {
                struct stat st {};
                QCOMPARE(::stat(QFile::encodeName(name).constData(), &st), 0);
                // The new file takes over the permissions of the one it replaces. The mask drops
                // the file type bits that st_mode also holds.
                QCOMPARE(st.st_mode & 07777, mode_t(0640));
            }
#endif
        }
        if (outcome != AtName) {
            // What had the name stands as it was.
            QCOMPARE(TypeAt(name), before);
            if (standing == Regular)
                QCOMPARE(Read(name), QByteArray("old bytes"));
            if (standing == LinkToVictim || standing == DanglingLink)
                QCOMPARE(QFileInfo(name).symLinkTarget(), standing == LinkToVictim ? victim : nowhere);
        }
        // No temporary file is left beside.
        QStringList expected{QStringLiteral("victim.txt")};
        if (standing != Nothing || outcome != Refused)
            expected << QStringLiteral("file.dat");
        if (outcome == AtNumbered)
            expected << QStringLiteral("file-2.dat");
        // Hidden would show a leftover whose name starts with a dot, and System lists FIFOs and
        // dangling links, which Qt leaves out otherwise.
        QStringList left = QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        expected.sort();
        left.sort();
        QCOMPARE(left, expected);
    }
};

QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_file_io.moc"
