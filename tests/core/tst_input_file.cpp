// The one reader of input files: only regular files, never waiting on a pipe, never more than
// the limit of their kind.
#include "curve_file.h"
#include "input_file.h"
#include "pressure_recording.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using Reader = std::function<std::variant<QByteArray, QString>(const QString&)>;
Q_DECLARE_METATYPE(Reader)

namespace {
QString Why(const std::variant<QByteArray, QString>& read)
{
    return std::holds_alternative<QString>(read) ? std::get<QString>(read) : QStringLiteral("(read %1 bytes)").arg(std::get<QByteArray>(read).size());
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A sparse file of size bytes: large to read, nothing on disk.
bool Sparse(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

void AddReaders()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("curve file") << Reader([](const QString& p) { return ReadCurveFileBytes(p); }) << InputLimit::CurveFile;
    QTest::newRow("curve set") << Reader([](const QString& p) { return ReadCurveFileBytes(p, InputLimit::CurveSet); })
                               << InputLimit::CurveSet;
    QTest::newRow("recording") << Reader(ReadRecordingBytes) << InputLimit::Recording;
    QTest::newRow("record of what was applied")
        << Reader([](const QString& p) { return ReadInput(p, InputLimit::AppliedRecord, TInputFile::NoLinks); })
        << InputLimit::AppliedRecord;
}
} // namespace

class TestInputFile : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;

private slots:
    // A pipe, a folder or a device is refused at once: opening a pipe would wait for a writer.
    void onlyRegularFiles_data() { AddReaders(); }
    void onlyRegularFiles()
    {
        QFETCH(Reader, read);
        QStringList others{Dir.path()};
#ifndef Q_OS_WIN
        const QString fifo = Dir.filePath(QStringLiteral("fifo"));
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        others << fifo << QStringLiteral("/dev/zero");
#endif
        for (const QString& other : others) {
            const std::variant<QByteArray, QString> got = read(other);
            QVERIFY2(Why(got) == QStringLiteral("it is not a regular file"), qPrintable(other + QStringLiteral(": ") + Why(got)));
        }
        const std::variant<QByteArray, QString> missing = read(Dir.filePath(QStringLiteral("absent")));
        QVERIFY2(Why(missing).contains(QStringLiteral("No such file")), qPrintable(Why(missing)));
    }

    // A file over its kind's limit is refused without being read.
    void limitOfEachKind_data() { AddReaders(); }
    void limitOfEachKind()
    {
        QFETCH(Reader, read);
        QFETCH(qint64, limit);
        const QString path = Dir.filePath(QStringLiteral("big"));
        QVERIFY(Sparse(path, limit + 1));
        const std::variant<QByteArray, QString> over = read(path);
        QCOMPARE(Why(over), QStringLiteral("it is far too large (over %1 bytes)").arg(limit));
        QVERIFY(QFile::remove(path));
    }

    // A file at its limit is read whole. The sentence of a refusal names the file; the reason
    // alone is what the callers put after their own words.
    void errorNamesTheFile()
    {
        const QString path = Dir.filePath(QStringLiteral("three"));
        QVERIFY(Write(path, "abcd"));
        QCOMPARE(ReadInputFile(path, 4), QByteArray("abcd"));
        try {
            ReadInputFile(path, 3);
            QFAIL("a file over its limit was read");
        } catch (const InputFileError& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Unable to read \"%1\": it is far too large (over 3 bytes)").arg(QDir::toNativeSeparators(path)));
            QCOMPARE(e.Reason(), QStringLiteral("it is far too large (over 3 bytes)"));
        }
    }

    // Where links are refused, a link standing at the name is no file, whatever it points at.
    void linksRefusedWhereAsked()
    {
#ifdef Q_OS_WIN
        QSKIP("links need rights on Windows");
#else
        const QString target = Dir.filePath(QStringLiteral("target"));
        const QString link = Dir.filePath(QStringLiteral("link"));
        QVERIFY(Write(target, "kept"));
        QFile::remove(link);
        QVERIFY(QFile::link(target, link));
        QCOMPARE(Why(ReadInput(link, 100, TInputFile::NoLinks)), QStringLiteral("it is not a regular file"));
        QCOMPARE(std::get<QByteArray>(ReadInput(link, 100)), QByteArray("kept"));
#endif
    }

    // The tail of a long file: only its last bytes, and whether that is less than the whole.
    void tail()
    {
        const QString path = Dir.filePath(QStringLiteral("log"));
        QVERIFY(Write(path, "0123456789"));
        bool partial = true;
        QCOMPARE(ReadInputTail(path, 20, partial), QByteArray("0123456789"));
        QVERIFY(!partial);
        QCOMPARE(ReadInputTail(path, 4, partial), QByteArray("6789"));
        QVERIFY(partial);
    }
};

QTEST_GUILESS_MAIN(TestInputFile)
#include "tst_input_file.moc"
