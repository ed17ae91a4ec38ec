// Putting curve values into the document and writing it out.
#include "app_dir.h"
#include "data_class_xml.h"
#include "file_io.h"
#include "prefs_fixture.h"

#include <QDir>
#include <QTest>

#include <pugixml.hpp>

#include <csignal>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace fixture;

namespace {
// The document's content as pugixml sees it, without layout or declaration.
QByteArray Content(const QByteArray& xml)
{
    pugi::xml_document doc;
    // The default parse drops doctype, comments and processing instructions. Adding these flags
    // keeps them in the tree, so a lost comment shows up as a difference between two results of
    // this function.
    const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi;
    // A failed load gives a fixed word that no serialised document equals, so a broken file
    // compared with a parsed one makes the test fail.
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), options))
        return "unparsable";
    std::ostringstream out;
    // format_raw writes no indentation or line breaks of its own. pugixml adds a declaration to
    // documents that lack one unless told otherwise, which would make the results differ for no
    // reason in the content.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return QByteArray::fromStdString(out.str());
}

// What Save raises, or nothing when it writes.
QString SaveError(TXMLHandler& h)
{
    try {
        // An empty result means that Save returned normally. Tests that expect a refusal look for
        // parts of the text, and the others check that it is empty.
        h.Save();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Another program's save: new bytes under the name by a rename, or written into the file itself.
void TheirWrite(const QString& path, const QByteArray& bytes, bool inPlace)
{
    // Both ways leave the same bytes under the name but differ for a program that watches the
    // file: an in-place write keeps the same file, while the rename puts another file in its
    // place.
    if (inPlace) {
        QVERIFY(Write(path, bytes));
        return;
    }
    // The side file lies in the same folder as its target, so the rename stays within one file
    // system and replaces the old file in one step. A failing QVERIFY here leaves just this
    // helper, and the calling test goes on.
    QVERIFY(Write(path + QStringLiteral(".theirs"), bytes));
    std::error_code error;
    std::filesystem::rename(FsPath(path + QStringLiteral(".theirs")), FsPath(path), error);
    QVERIFY(!error);
}
} // namespace

// Tests of TXMLHandler against real files. The usual course is to write a file, construct the
// handler on it, take a copy of its pens with GetPens, change that copy, place it with SetPens and
// write with Save. The result is then compared byte by byte or read by a second handler. Functions
// ending in _data supply the rows that the function of the same name fetches. All tests share one
// temporary directory, so each relies on init having emptied it.
class TestXmlWriter : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    // Without an argument this is the file the handlers are opened on. Other names give neighbours
    // in the same directory, which init removes as well.
    QString Path(const QString& name = QStringLiteral("prefs.dat")) const { return Dir.filePath(name); }

private slots:
    // Qt Test calls this slot before each test function and before each data row, so a row cannot
    // see the files of the row before it.
    void init()
    {
        // The list is complete before the first removal, so deleting does not disturb the loop.
        // NoDotAndDotDot matters: with ".." in the list, removeRecursively would climb out of the
        // temporary directory.
        for (const QString& name : QDir(Dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(QFileInfo(Dir.filePath(name)).isDir() ? QDir(Dir.filePath(name)).removeRecursively()
                                                          : QFile::remove(Dir.filePath(name)));
    }

    // Saved elsewhere, the document is the file's bytes as read, whatever their form.
    void copyIsTheFileAsRead()
    {
        // The sample collects forms that a parser and serialiser would not give back alike: both
        // kinds of quotes, an empty element written long and short, a character reference for a
        // tab, mixed line ends, CDATA, and a Latin-1 byte in a tag name. Writing the tree out
        // again would change some of them, so the comparison holds when the original bytes are
        // what is written.
        const QByteArray xml = "<?xml version='1.0' encoding='ISO-8859-1'?><!--top--><root a=\"1&amp;2\" b='say \"x\"&#9;&#10;'>"
                               "<x> te&lt;xt </x><e/><m>t<b>u<c/></b></m><n><c></c><!--c--><?pi data?></n>"
                               "<d><![CDATA[a<b]]></d><l>line1\r\nline2\n</l><Caf\xe9/></root>";
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        h.SaveToFile(Path("out.dat"));
        QCOMPARE(Read(Path("out.dat")), xml);
    }

    // A write changes the text of the values it sets and not one byte besides.
    void bytesBesideTheValuesAreKept_data()
    {
        QTest::addColumn<QByteArray>("xml");
        // An indented document with one tip and one eraser. Replacing "><" puts each element of
        // the two settings blocks on its own line, and the next row is derived from this one.
        const QByteArray pretty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <ApplicationMap>\n    <AppID0>"
                                  "<ApplicationName>All</ApplicationName></AppID0>\n  </ApplicationMap>\n  <TabletArray>\n"
                                  "    <T>\n      <TabletName>Pad</TabletName>\n      <TabletTransducerArray>\n        <E>\n"
                                  "          <ApplicationAssociated>0</ApplicationAssociated>\n"
                                  + Tip().replace("><", ">\n          <") + "\n" + Eraser().replace("><", ">\n          <")
                                  + "\n        </E>\n      </TabletTransducerArray>\n    </T>\n  </TabletArray>\n</root>\n";
        QTest::newRow("LF, encoding=\"UTF-8\"") << pretty;
        // The replacements act on a copy: first each line feed gets a carriage return, then each
        // pair of blanks becomes a tab. The single blanks between the numbers of a curve are not
        // pairs and stay, so the expected curve text can still be found.
        QTest::newRow("CR LF, tabs") << QByteArray(pretty).replace("\n", "\r\n").replace("  ", "\t");
        QTest::newRow("no line ends, no declaration") << QByteArray(Simple()).replace("<?xml version=\"1.0\"?>", "");
        QByteArray quoted = Simple();
        quoted.replace("<?xml version=\"1.0\"?>", "<?xml version='1.0' encoding='utf-8' standalone='yes'?>\r\n"
                                                 "<!DOCTYPE root SYSTEM 'prefs.dtd'><!-- head -->");
        // These additions lie outside the pens. The reference &undeclared; has no declaration, so
        // it has no expansion and must come back exactly as it is spelled here.
        quoted.replace("<root>", "<root type='map' note=\"a&lt;b\"><Empty></Empty><Short/><?pi x?>"
                                 "<Data><![CDATA[<raw>]]> &amp; &undeclared;</Data>");
        quoted.replace("<Other>x</Other>", "<Other kind='text'></Other><!-- note -->");
        QTest::newRow("single quotes, <X></X>, comments, CDATA") << quoted;
        // The replacement hits the tip's and the eraser's threshold alike. The eraser's is edited,
        // so its blanks go together with the old number and the element becomes ">7<", while the
        // tip's is unedited and keeps its blank and tab.
        QTest::newRow("blanks before a value") << QByteArray(Simple()).replace(">0</LowerPressureThreshold>", "> \t0</LowerPressureThreshold>");
    }
    void bytesBesideTheValuesAreKept()
    {
        QFETCH(QByteArray, xml);
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QVERIFY2(h.IsValid(), qPrintable(h.ReadProblem()));
        // Nothing changed: nothing is written.
        h.SetPens(h.GetPens());
        QVERIFY(!h.UpdateChangesFile());
        // With the file removed, a Save that wrote anything would create it again, so its absence
        // afterwards proves that nothing was written. The same bytes are then put back, because
        // the next SetPens compares with the file on disk.
        QVERIFY(QFile::remove(Path()));
        h.Save();
        QVERIFY(!QFile::exists(Path()));
        QVERIFY(Write(Path(), xml));

        APen pens = h.GetPens();
        // A curve is stored as Y before X for each point, so P2X is the fourth number: "0 0 511
        // 511 1023 1023" becomes "0 0 511 600 1023 1023".
        pens[0].P2X = 600;
        pens[1].LowerPressureThreshold = 7;
        h.SetPens(pens);
        QVERIFY(h.UpdateChangesFile());
        h.Save();
        QByteArray expected = xml;
        // The first curve in the document is that of pen 0, the tip. The text being replaced is 21
        // characters long.
        expected.replace(expected.indexOf("0 0 511 511 1023 1023"), 21, "0 0 511 600 1023 1023");
        const qsizetype lower = expected.lastIndexOf("</LowerPressureThreshold>");
        // The last closing tag belongs to the eraser, pen 1. Searching back from it for '>' finds
        // the end of the opening tag, so everything between the two, blanks included, gives way to
        // "7".
        const qsizetype value = expected.lastIndexOf('>', lower) + 1;
        expected.replace(value, lower - value, "7");
        QCOMPARE(Read(Path()), expected);
    }

    void roundTripKeepsEveryNode()
    {
        // Entry 0 holds a tip and an eraser and entry 1 a tip, which makes three pens. Pen 2 is
        // therefore the tip of the second entry.
        QByteArray xml = Prefs(Tablet("Pad &amp; Pen", "<!--entry-->" + Entry(0, Tip() + Eraser()) + Entry(1, Tip())));
        xml.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" standalone=\"yes\"?>"
                                               "<!DOCTYPE root SYSTEM \"prefs.dtd\"><?style sheet?><!--head-->");
        xml.replace("<root>", "<root type=\"map\" note=\"a&lt;b &quot;c&quot;\"><?inner pi?>"
                              "<Mixed>text<b>bold</b> and <![CDATA[raw <data> & more]]><i/>tail</Mixed>"
                              "<Cdata><![CDATA[x]]></Cdata><Empty/><Spaced>  keep  me  </Spaced>");
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QVERIFY(h.IsValid());
        APen pens = h.GetPens();
        pens[2].P3Y = 1000;
        h.SetPens(pens);
        h.Save();
        const QByteArray written = Read(Path());
        // The search text runs on into the end of the transducer array, so it matches just the tip
        // that closes the last entry. The tip of entry 0 is followed by an eraser and stays. P3Y
        // is the fifth number, which turns 1023 into 1000.
        QCOMPARE(written, QByteArray(xml).replace("511 511 1023 1023</PressureCurveControlPoint></TransducerTipButtonSettings></E></TabletTransducerArray>",
                                                  "511 511 1000 1023</PressureCurveControlPoint></TransducerTipButtonSettings></E></TabletTransducerArray>"));
        // 1023 and 1000 have equally many digits, so the serialised content must keep its exact
        // length. A dropped or added node would change it.
        QCOMPARE(Content(written).size(), Content(xml).size());
    }

    void exampleRoundTrip()
    {
        // The macro must expand to a string literal, as it is joined with the file name at compile
        // time. The example itself is just read, and the copy goes to the temporary directory.
        const QString example = QStringLiteral(STYLARIX_EXAMPLES "/example_preferences.dat");
        TXMLHandler h(example);
        QVERIFY(h.IsValid());
        h.SaveToFile(Path());
        QCOMPARE(Read(Path()), Read(example));
    }

    // Markup in a value's element stays where a new value is written; where the value's text is
    // split by it, no new value keeps both, and the write is refused.
    void markupBesideAValue_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("written"); // empty: refused
        const QByteArray upper = "UpperPressureThreshold", lower = "LowerPressureThreshold", curve = "PressureCurveControlPoint";
        QTest::newRow("comment after the number") << upper << QByteArray("1023<!-- max -->") << QByteArray("1000<!-- max -->");
        QTest::newRow("processing instruction after the number") << lower << QByteArray("0<?note low?>") << QByteArray("7<?note low?>");
        // The '>' inside the quoted attribute does not end the tag. A search for the next '>' that
        // ignores quotes would split the element here.
        QTest::newRow("element inside") << curve << QByteArray("0 0 511 511 1023 1023<Note a='>'/>")
                                        << QByteArray("0 0 511 600 1023 1023<Note a='>'/>");
        QTest::newRow("comment before blanks and the number") << upper << QByteArray("<!-- max --> \t1023") << QByteArray("<!-- max --> \t1000");
        // &#50; is the digit 2, so this reads as 1023. The new number goes inside the inner
        // element, where the old one stood, and replaces the reference together with the digits
        // around it.
        QTest::newRow("number in an element beside a comment") << upper << QByteArray("<v>10&#50;3</v><!--c-->")
                                                               << QByteArray("<v>1000</v><!--c-->");
        QTest::newRow("CDATA beside a comment") << upper << QByteArray("<![CDATA[1023]]><!--c-->") << QByteArray("1000<!--c-->");
        // No markup, but a reference that the tree keeps as written.
        QTest::newRow("character reference in the number") << upper << QByteArray("10&#50;3") << QByteArray("1000");
        // The reader joins the two pieces to 1023, but a new number would have to be put on one
        // side of the comment or cut in two. Reading such a value works, and changing it is
        // refused.
        QTest::newRow("text on both sides of a comment") << upper << QByteArray("10<!--c-->23") << QByteArray();
        QTest::newRow("curve split by an element") << curve << QByteArray("0 0 511<b/> 511 1023 1023") << QByteArray();
    }
    void markupBesideAValue()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, written);
        const QByteArray open = "<" + element + ">", close = "</" + element + ">";
        QByteArray xml = Simple();
        // The first match is the element of pen 0, the tip. The eraser keeps its plain values, and
        // the offset is used again later to build the expected bytes.
        const qsizetype at = xml.indexOf(open) + open.size();
        xml.replace(at, xml.indexOf(close, at) - at, content);
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QVERIFY2(h.IsValid(), qPrintable(h.ReadProblem()));
        APen pens = h.GetPens();
        // These hold for each row, the refused ones included: markup inside an element does not
        // change the value that is read.
        QCOMPARE(pens[0].UpperPressureThreshold, 1023);
        QCOMPARE(pens[0].P2X, 511);
        pens[0].UpperPressureThreshold = 1000;
        pens[0].LowerPressureThreshold = 7;
        pens[0].P2X = 600;
        Messages messages;
        h.SetPens(pens);
        const QString error = SaveError(h);
        // A refusal shows in two places. SetPens reports one general message and does not throw,
        // and the reason comes with the exception of the next Save. The file must then be as it
        // was before.
        if (written.isEmpty()) {
            QCOMPARE(messages.Shown, QStringList{QStringLiteral("Error writing preference file.")});
            QVERIFY2(error.contains(QStringLiteral("The <%1> of pen 0 (tablet \"Pad\", application 0 \"All\", tip) holds its value among other markup")
                                        .arg(QLatin1String(element))),
                     qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("was not written")), qPrintable(error));
            QCOMPARE(Read(Path()), xml);
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The pen's other two values had no markup: their whole content gave way.
        QByteArray expected = xml;
        expected.replace(at, content.size(), written);
        // Each row puts markup into one of the three elements. The loop applies the plain
        // replacement to the other two and skips the one whose name the row carries, as that one
        // was replaced above.
        const std::pair<QByteArray, QByteArray> plain[] = {
            {"<UpperPressureThreshold>1023<", "<UpperPressureThreshold>1000<"},
            {"<LowerPressureThreshold>0<", "<LowerPressureThreshold>7<"},
            {"<PressureCurveControlPoint>0 0 511 511 1023 1023<", "<PressureCurveControlPoint>0 0 511 600 1023 1023<"}};
        for (const auto& [was, is] : plain)
            if (!was.contains(element)) {
                const qsizetype first = expected.indexOf(was);
                // The match must lie before the end of the tip's block. Otherwise the expected
                // text would be changed in the eraser, which this test does not edit.
                QVERIFY(first >= 0 && first < expected.indexOf("</TransducerTipButtonSettings>"));
                expected.replace(first, was.size(), is);
            }
        QCOMPARE(Read(Path()), expected);
        const Pen back = TXMLHandler(Path()).GetPens()[0];
        QCOMPARE(back.UpperPressureThreshold, 1000);
        QCOMPARE(back.LowerPressureThreshold, 7);
        QCOMPARE(back.P2X, 600);
    }

    void setPensWritesTheEightValues()
    {
        // The entries hold a tip, an eraser, and both, so four pens come from three entries.
        // Counting pens by entry would put the last two in the wrong place.
        QVERIFY(Write(Path(), Prefs(Tablet("Pad", Entry(0, Tip()) + Entry(1, Eraser()) + Entry(2, Tip() + Eraser())))));
        TXMLHandler h(Path());
        APen pens = h.GetPens();
        QCOMPARE(pens.size(), 4);
        for (int i = 0; i < 4; ++i) {
            Pen& p = pens[i];
            p.P1X = 10 + i, p.P1Y = 20, p.P2X = 30, p.P2Y = 40, p.P3X = 50, p.P3Y = 60;
            p.UpperPressureThreshold = 900 + i;
            // The thresholds run from 0 to -3, so negative numbers have to survive the writing and
            // the reading as well.
            p.LowerPressureThreshold = -i;
        }
        Messages messages;
        h.SetPens(pens);
        QVERIFY(messages.Shown.isEmpty());
        h.Save();

        TXMLHandler back(Path());
        QVERIFY(back.IsValid());
        const APen read = back.GetPens();
        QCOMPARE(read.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(read[i].P1X, 10 + i);
            QCOMPARE(read[i].P3Y, 60);
            QCOMPARE(read[i].UpperPressureThreshold, 900 + i);
            QCOMPARE(read[i].LowerPressureThreshold, -i);
            // The resolution is not one of the values SetPens writes, so it must still be what the
            // file held at first.
            QCOMPARE(read[i].PressureResolution, 1023);
        }
        // Pen 0 has P1 at X 10 and Y 20, P2 at 30 and 40, P3 at 50 and 60. With Y written before X
        // this gives 20 10 40 30 60 50.
        QVERIFY(Read(Path()).contains("<PressureCurveControlPoint>20 10 40 30 60 50</PressureCurveControlPoint>"));
    }

    // The file on disk changed between the read and the write: no pen may land in another's place.
    void setPensRefusesAFileThatChanged_data()
    {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QString>("told");
        const QByteArray big = Entry(0, Settings("TransducerTipButtonSettings", "Tip", "0 0 4095 4095 8191 8191", 8191, 0, 8191));
        const QByteArray pad = Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(1, Tip() + Eraser()));
        // Pens are matched to the file by position. With application 0 gone, the values of its tip
        // would land in the tip of application 1 if the application numbers were not compared.
        QTest::newRow("application removed")
            << Prefs(Tablet("Pad", Entry(1, Tip() + Eraser())) + Tablet("Big", big))
            << "settings of application 1 where those of application 0 were read";
        QTest::newRow("application added before")
            << Prefs(Tablet("Pad", Entry(7, Tip()) + Entry(0, Tip() + Eraser()) + Entry(1, Tip() + Eraser())) + Tablet("Big", big))
            << "settings of application 7 where those of application 0 were read";
        QTest::newRow("tool end gone") << Prefs(Tablet("Pad", Entry(0, Eraser()) + Entry(1, Tip() + Eraser())) + Tablet("Big", big))
                                       << "\"Eraser\" settings where \"Tip\" settings were read";
        QTest::newRow("tablet renamed") << Prefs(Tablet("Pen", Entry(0, Tip() + Eraser()) + Entry(1, Tip() + Eraser())) + Tablet("Big", big))
                                        << "tablet \"Pen\" where \"Pad\" was read";
        QTest::newRow("tablet gone") << Prefs(pad) << "4 tip and eraser settings where 5 were read";
        QTest::newRow("tablet added") << Prefs(pad + Tablet("Big", big) + Tablet("New", big)) << "3 tablets where 2 were read";
        // The count of pens is still five and all names fit. What differs is the resolution, and
        // values meant for a range up to 8191 do not fit a pen that ends at 1023.
        QTest::newRow("resolution changed") << Prefs(pad + Tablet("Big", Entry(0, Tip())))
                                            << "a pressure resolution of 1023 where 8191 was read";
        QTest::newRow("settings added") << Prefs(pad + Tablet("Big", big + Entry(3, Tip())))
                                        << "more tip and eraser settings than the 5 that were read";
        QTest::newRow("no tablets") << QByteArray("<root><Other>1</Other></root>")
                                    << "0 tip and eraser settings where 5 were read";
    }
    void setPensRefusesAFileThatChanged()
    {
        QFETCH(QByteArray, onDisk);
        QFETCH(QString, told);
        const QByteArray big = Entry(0, Settings("TransducerTipButtonSettings", "Tip", "0 0 4095 4095 8191 8191", 8191, 0, 8191));
        // Pad gives four pens and Big one, the five that the rows speak of. The Big tablet must be
        // built as in the data function, or rows would differ from the file in more than the
        // change they are named for.
        QVERIFY(Write(Path(), Prefs(Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(1, Tip() + Eraser())) + Tablet("Big", big))));
        TXMLHandler h(Path());
        QCOMPARE(h.GetPens().size(), 5);
        APen pens = h.GetPens();
        // Each pen gets a real edit, 1023 in place of 511 or 8191 in place of 4095, so there is
        // something to write for every one of them.
        for (Pen& pen : pens)
            pen.P2Y = pen.PressureResolution;
        QVERIFY(Write(Path(), onDisk));
        Messages messages;
        h.SetPens(pens);
        QCOMPARE(messages.Shown, QStringList{QStringLiteral("Error writing preference file.")});
        const QString error = SaveError(h);
        QVERIFY2(error.contains(told), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("reload it and edit again")), qPrintable(error));
        QCOMPARE(Read(Path()), onDisk);
    }

    // Read once, written many times: the tree is kept while the file stays as written, and
    // anything written meanwhile by another program is read again.
    void setPensReadsAgainOnlyWhenTheFileMoved()
    {
        // The first round leaves the handler with a document that matches the file it has just
        // written. The second round starts after another write to that file, which the handler has
        // to notice by itself in SetPens.
        QVERIFY(Write(Path(), Simple()));
        TXMLHandler h(Path());
        APen pens = h.GetPens();
        pens[0].P2X = 100;
        h.SetPens(pens);
        h.Save();
        // Another program adds a setting the pens know nothing of; the curves stay as written.
        QByteArray other = Read(Path());
        other.replace("<Other>x</Other>", "<Other>changed elsewhere</Other>");
        QVERIFY(Write(Path(), other));
        pens[1].P2X = 200;
        h.SetPens(pens);
        h.Save();
        const QByteArray written = Read(Path());
        QVERIFY(written.contains("changed elsewhere"));
        QCOMPARE(TXMLHandler(Path()).GetPens()[0].P2X, 100);
        QCOMPARE(TXMLHandler(Path()).GetPens()[1].P2X, 200);

        // The file as written, but pens that do not belong in it: refused all the same.
        APen strangers = pens;
        // The resolution is not written but serves to tell whether a pen belongs in its place. The
        // file has not changed since the last Save, so this refusal comes from the check of the
        // pens and not from a new read.
        strangers[1].PressureResolution = 8191;
        Messages messages;
        h.SetPens(strangers);
        QCOMPARE(messages.Shown.size(), 1);
        QVERIFY_THROWS_EXCEPTION(std::exception, h.Save());
        QCOMPARE(Read(Path()), written);
    }

    // Another program's change in as many bytes, with the file's time set back: only the content
    // tells it, and the content looked at is the bytes as read, however late it is looked at.
    void changeOfTheSameSizeAndTimeIsSeen()
    {
        QVERIFY(Write(Path(), Simple()));
        const QDateTime time = QFileInfo(Path()).lastModified();
        TXMLHandler h(Path());
        QByteArray other = Read(Path());
        // Both texts are 11 characters long, so the file keeps its size. The last match is the
        // eraser's curve, pen 1.
        other.replace(other.lastIndexOf("0 0 511 511"), 11, "0 0 500 500"); // the eraser's curve
        QVERIFY(Write(Path(), other));
        {
            // The inner block closes the file before its time is looked at again. The time has to
            // be set after the bytes are written, since writing would move it once more.
            QFile file(Path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        // If the file system had not taken the old time back, the change could be noticed by time
        // and the test would prove nothing about content.
        QCOMPARE(QFileInfo(Path()).lastModified(), time);

        APen pens = h.GetPens();
        pens[0].P2X = 600;
        Messages messages;
        h.SetPens(pens);
        QVERIFY(messages.Shown.isEmpty());
        h.Save();
        const APen back = TXMLHandler(Path()).GetPens();
        QCOMPARE(back[0].P2X, 600);
        QCOMPARE(back[1].P2X, 500); // theirs, kept
    }

    // What the save did not edit comes back as it was written: references, declared or not.
    void referencesAreKeptAsWritten()
    {
        // &#65; is the letter A and &#x42; the letter B. The names checked below show these
        // decoded, while &x;, which has no declaration, stays in the name as it is spelled.
        QByteArray xml = Prefs(Tablet("Pad &amp; Pen &#65;", Entry(0, Tip() + Eraser())),
                               Apps("<AppID0><ApplicationName>Paint &x; &lt;b&gt; &#x42;</ApplicationName></AppID0>"));
        xml.replace("<root>", "<root note=\"&z; &amp; &quot;q&quot;\"><Custom>&y; and &#10;</Custom>");
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QVERIFY(h.IsValid());
        QCOMPARE(h.GetTablets()[0].TabletName, QStringLiteral("Pad & Pen A"));
        QCOMPARE(h.GetApps()[0].ApplicationName, QStringLiteral("Paint &x; <b> B"));
        h.SetPens(h.GetPens());
        h.Save();
        const QByteArray written = Read(Path());
        for (const char* kept : {"Paint &x; &lt;b&gt; &#x42;", "Pad &amp; Pen &#65;", "&y; and &#10;",
                                 "note=\"&z; &amp; &quot;q&quot;\""})
            QVERIFY2(written.contains(kept), kept);
    }

    // Only what the reader converts is read: another 8-bit encoding would come back garbled.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("declaration");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray("Caf\xc3\xa9") << true << QByteArray("Caf\xc3\xa9");
        QTest::newRow("ISO-8859-1") << QByteArray("ISO-8859-1") << QByteArray("Caf\xe9") << true << QByteArray("Caf\xe9");
        // The encoding is not one that gets converted, but the whole file is ASCII, and those
        // bytes mean the same in windows-1252. The next row has bytes above 127 and is turned
        // down.
        QTest::newRow("windows-1252, ASCII only") << QByteArray("windows-1252") << QByteArray("Cafe") << true << QByteArray("Cafe");
        QTest::newRow("windows-1252") << QByteArray("windows-1252") << QByteArray("Caf\xe9 \x80") << false << QByteArray();
        QTest::newRow("Shift_JIS") << QByteArray("Shift_JIS") << QByteArray("\x83\x65") << false << QByteArray();
    }
    void encodings()
    {
        QFETCH(QByteArray, declaration);
        QFETCH(QByteArray, name);
        QFETCH(bool, usable);
        QFETCH(QByteArray, written);
        QByteArray xml = Prefs(Tablet(name.constData(), Entry(0, Tip())));
        xml.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"" + declaration + "\"?>");
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QCOMPARE(h.IsValid(), usable);
        if (!usable) {
            QVERIFY2(h.ReadProblem().contains(QString::fromLatin1(declaration)), qPrintable(h.ReadProblem()));
            return;
        }
        APen pens = h.GetPens();
        pens[0].P1Y = 5;
        h.SetPens(pens);
        h.Save();
        // P1Y is the first number of the curve, so ">0 0 511" becomes ">5 0 511". The replacement
        // changes xml itself, so the name looked for in the next check is looked for in the bytes
        // the file was just found to hold.
        QCOMPARE(Read(Path()), xml.replace(">0 0 511", ">5 0 511"));
        QVERIFY(xml.contains("<TabletName>" + written + "</TabletName>"));
    }

    void setPensFailureIsNeverWritten()
    {
        QVERIFY(Write(Path(), Simple()));
        TXMLHandler h(Path());
        APen pens = h.GetPens();
        // This edit exists just in the copy, made before the file gains its entry. SetPens
        // therefore gets two pens for a file that now has three.
        pens[0].P2X = 77;
        // The file gained an entry that the pens do not cover.
        QVERIFY(Write(Path(), Prefs(Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(1, Tip())))));
        const QByteArray onDisk = Read(Path());
        Messages messages;
        h.SetPens(pens);
        QCOMPARE(messages.Shown, QStringList{QStringLiteral("Error writing preference file.")});
        // The refusal does not discard the edit: the handler still returns the new value, although
        // it stands in no file.
        QCOMPARE(h.GetPens()[0].P2X, 77);

        // A document holding some new values and some old ones is refused.
        QVERIFY_THROWS_EXCEPTION(std::exception, h.Save());
        QVERIFY_THROWS_EXCEPTION(std::exception, h.SaveToFile(Path("copy.dat")));
        QCOMPARE(Read(Path()), onDisk);
        QVERIFY(!QFile::exists(Path("copy.dat")));
        // The next command's timestamped backup holds the file as it is on disk, not the mix.
        SetAppDir(Path(QStringLiteral("app")));
        // The application folder was set to one inside the test directory for this call, and the
        // backup goes to its Backup folder. The name of the backup is chosen by the handler, so
        // the test lists the folder to find it.
        h.CreateBackup();
        SetAppDir(QString());
        QCOMPARE(messages.Shown.size(), 1);
        const QStringList backups = QDir(Path(QStringLiteral("app/Backup"))).entryList(QDir::Files);
        QCOMPARE(backups.size(), 1);
        QCOMPARE(Read(Path(QStringLiteral("app/Backup/")) + backups[0]), onDisk);

        // The next read makes it writable again.
        h.Reload();
        QVERIFY(h.IsValid());
        h.SaveToFile(Path("copy.dat"));
        QVERIFY(QFile::exists(Path("copy.dat")));
    }

    void setPensAfterFileDeleted()
    {
        QVERIFY(Write(Path(), Simple()));
        TXMLHandler h(Path());
        QVERIFY(QFile::remove(Path()));
        Messages messages;
        // The pens are unchanged, yet the call still fails, since there is no file left to place
        // them in. Neither Save target may appear afterwards, and the deleted file must not be
        // created again.
        h.SetPens(h.GetPens());
        QCOMPARE(messages.Shown, QStringList{QStringLiteral("Error writing preference file.")});
        QVERIFY_THROWS_EXCEPTION(std::exception, h.SaveToFile(Path("out.dat")));
        QVERIFY(!QFile::exists(Path("out.dat")));
        QVERIFY(!QFile::exists(Path()));
    }

    void saveToFileCreatesFolders()
    {
        QVERIFY(Write(Path(), Simple()));
        TXMLHandler h(Path());
        const QString nested = Path("a/b/c/out.dat");
        h.SaveToFile(nested);
        QCOMPARE(Content(Read(nested)), Content(Simple()));

        QVERIFY(Write(Path("blocker"), "x")); // a file where a folder should be
        QVERIFY_THROWS_EXCEPTION(std::exception, h.SaveToFile(Path("blocker/out.dat")));
    }

    void loadFromFile()
    {
        QVERIFY(Write(Path(), Simple()));
        QVERIFY(Write(Path("other.dat"), Prefs(Tablet("Other", Entry(5, Tip("1 2 3 4 5 6"))))));
        // The entry has no tip or eraser settings. The tablet is read, but there are no pens, and
        // the handler counts such a document as not valid.
        QVERIFY(Write(Path("nopens.dat"), Prefs(Tablet("Empty", "<E/>"))));
        TXMLHandler h(Path());

        // A failed import leaves the earlier document in place: the tablet is still Pad and Save
        // still works, even though IsValid is now false. Reload behaves otherwise when its file is
        // missing, as saveFailsAfterAReloadFoundNoFile shows.
        h.LoadFromFile(Path("absent.dat"));
        QVERIFY(!h.IsValid());
        QCOMPARE(h.GetTablets()[0].TabletName, QStringLiteral("Pad"));
        h.Save(); // the unchanged document
        QCOMPARE(Content(Read(Path())), Content(Simple()));

        h.LoadFromFile(Path("nopens.dat"));
        // This file could be read, so unlike the absent one it replaces the tablets, although it
        // is not valid.
        QVERIFY(!h.IsValid());
        QCOMPARE(h.GetTablets()[0].TabletName, QStringLiteral("Empty"));

        h.LoadFromFile(Path("other.dat"));
        QVERIFY(h.IsValid());
        // The curve "1 2 3 4 5 6" ends with the X of the third point, hence 6.
        QCOMPARE(h.GetPens()[0].P3X, 6);
        h.Save(); // the imported content under the handler's own name
        QCOMPARE(Content(Read(Path())), Content(Read(Path("other.dat"))));

        QVERIFY(Write(Path(), Simple()));
        h.LoadFromFile(Path("other.dat"));
        // Re-reads its own file, which holds other settings than the import: nothing is placed.
        Messages messages;
        // The pens now come from the import, application 5 of tablet Other, while the handler's
        // own file holds tablet Pad again. SetPens compares with the own file, finds no match and
        // leaves nothing that could be saved.
        h.SetPens(h.GetPens());
        QCOMPARE(messages.Shown.size(), 1);
        QVERIFY_THROWS_EXCEPTION(std::exception, h.SaveToFile(Path("out.dat")));
        QVERIFY(!QFile::exists(Path("out.dat")));

        // Its own file is gone (a reinstalled driver): the import is what brings it back.
        QVERIFY(QFile::remove(Path()));
        h.LoadFromFile(Path("other.dat"));
        QVERIFY(h.IsValid());
        h.Save();
        QCOMPARE(Read(Path()), Read(Path("other.dat")));
    }

    // A read that finds no file leaves nothing to write: not the document of the read before.
    void saveFailsAfterAReloadFoundNoFile()
    {
        QVERIFY(Write(Path(), Simple()));
        TXMLHandler h(Path());
        QVERIFY(h.IsValid());
        QVERIFY(QFile::remove(Path()));
        // Reload drops the old document when the file is missing. If it were kept, Save would
        // bring a deleted file back with old content.
        h.Reload();
        QVERIFY(!h.IsValid());
        QVERIFY_THROWS_EXCEPTION(std::exception, h.Save());
        QVERIFY_THROWS_EXCEPTION(std::exception, h.SaveToFile(Path("copy.dat")));
        QVERIFY(!QFile::exists(Path()));
        QVERIFY(!QFile::exists(Path("copy.dat")));
    }

    // Another program wrote the file between the read and the write: its changes stay, only
    // what this edit changed is written.
    void anotherWritersChangesAreKept()
    {
        QVERIFY(Write(Path(), Prefs(Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(1, Tip() + Eraser())))));
        TXMLHandler h(Path());
        QCOMPARE(h.GetPens().size(), 4);
        QByteArray other = Read(Path());
        other.replace(other.indexOf("0 0 511 511"), 11, "9 9 500 500");          // pen 0's curve
        other.replace("<Other>x</Other>", "<Other>theirs</Other><!-- theirs -->"); // and more
        QVERIFY(Write(Path(), other));

        // The pens still hold what was read at the start, so pen 0 has its old curve here although
        // the file has a new one. Just the difference between these pens and the first read counts
        // as an edit.
        APen pens = h.GetPens();
        pens[3].P2X = 600;
        Messages messages;
        h.SetPens(pens);
        QVERIFY(messages.Shown.isEmpty());
        // Pen 0 differs from the file but was not edited here, and pen 3 was edited here but not
        // by the others. A conflict needs both.
        QVERIFY(h.ConflictingPens(pens).isEmpty());
        h.Save();
        QByteArray expected = other;
        expected.replace(expected.lastIndexOf("0 0 511 511 1023 1023"), 21, "0 0 511 600 1023 1023");
        QCOMPARE(Read(Path()), expected);

        // The next write measures against what it wrote: pen 0 stays the other program's.
        pens[1].UpperPressureThreshold = 1000;
        h.SetPens(pens);
        h.Save();
        const APen back = TXMLHandler(Path()).GetPens();
        // The same array was passed to SetPens twice, and its pen 0 held the old 511 both times.
        // The 500 in the file shows that an unedited value is not written back over the other
        // program's.
        QCOMPARE(back[0].P2Y, 500);
        QCOMPARE(back[3].P2X, 600);
        QCOMPARE(back[1].UpperPressureThreshold, 1000);
    }

    // Both changed one curve, each otherwise: nothing is written, and the pens are named.
    void conflictingChangesAreRefused()
    {
        QVERIFY(Write(Path(), Prefs(Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(3, Tip())),
                                    Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                                         "<AppID3><ApplicationName>Paint</ApplicationName></AppID3>"))));
        TXMLHandler h(Path());
        QByteArray other = Read(Path());
        // The search text is 29 characters long, and its first match is the threshold of pen 0.
        // The last curve, replaced next, is that of pen 2, where the fourth number is P2X.
        other.replace(other.indexOf("<UpperPressureThreshold>1023<"), 29, "<UpperPressureThreshold>900<");
        other.replace(other.lastIndexOf("0 0 511 511"), 11, "0 0 511 100");
        QVERIFY(Write(Path(), other));

        APen pens = h.GetPens();
        pens[0].UpperPressureThreshold = 800; // theirs is 900
        pens[1].P1X = 5;                      // untouched by them
        pens[2].P2X = 100;                    // the same as theirs: no conflict
        pens[2].P3X = 1000;                   // another value of that curve
        const QStringList expected{QStringLiteral("pen 0 (tablet \"Pad\", application 0 \"All\", tip)")};
        // The comparison is made value by value. Pen 0 has 1023 turned into 800 here and 900
        // there, a conflict. Pen 2 has the same 100 on both sides and a P3X that the others left
        // alone, so it is not named.
        QCOMPARE(h.ConflictingPens(pens), expected);
        Messages messages;
        h.SetPens(pens);
        QCOMPARE(messages.Shown, QStringList{QStringLiteral("Error writing preference file.")});
        const QString error = SaveError(h);
        QVERIFY2(error.contains(expected[0]) && !error.contains(QStringLiteral("pen 2")), qPrintable(error));
        QCOMPARE(Read(Path()), other);

        // Told to, the edit's values go over theirs.
        h.SetOverwriteConflicts(true);
        // The setting takes effect in SetPens, where the values are placed. That is why it can be
        // switched off again before Save and the edit is still written.
        h.SetPens(pens);
        h.SetOverwriteConflicts(false);
        h.Save();
        const APen back = TXMLHandler(Path()).GetPens();
        QCOMPARE(back[0].UpperPressureThreshold, 800);
        QCOMPARE(back[1].P1X, 5);
        QCOMPARE(back[2].P2X, 100);
        QCOMPARE(back[2].P3X, 1000);
    }

    // Another program writes the file in the last moment, once the new file is complete and right
    // before it takes the old one's place. The hook stands for the backup the write waited for:
    // none, one copied before their write, or one copied after it. Their bytes stay.
    void lastLookBeforeTheReplace_data()
    {
        QTest::addColumn<int>("copy"); // 0: no backup, 1: copied before their write, 2: after it
        QTest::addColumn<QByteArray>("theirs"); // empty: nobody writes
        QTest::addColumn<bool>("inPlace");
        QByteArray pen = Simple();
        pen.replace(pen.lastIndexOf("0 0 511 511"), 11, "0 0 500 500"); // the eraser, in as many bytes
        const QByteArray tablet = Prefs(Tablet("Pad", Entry(0, Tip() + Eraser())) + Tablet("New", Entry(0, Tip())));
        const char* copies[] = {"no backup", "backup before", "backup after"};
        // Three backup cases times three kinds of write give nine rows, and the two in-place rows
        // below make eleven.
        for (int copy = 0; copy < 3; ++copy) {
            QTest::addRow("%s, nobody writes", copies[copy]) << copy << QByteArray() << false;
            QTest::addRow("%s, another pen by a rename", copies[copy]) << copy << pen << false;
            QTest::addRow("%s, a tablet added by a rename", copies[copy]) << copy << tablet << false;
        }
        QTest::newRow("no backup, another pen in place") << 0 << pen << true;
        QTest::newRow("backup after, another pen in place") << 2 << pen << true;
    }
    void lastLookBeforeTheReplace()
    {
        QFETCH(int, copy);
        QFETCH(QByteArray, theirs);
        QFETCH(bool, inPlace);
        QVERIFY(Write(Path(), Simple()));
        TXMLHandler h(Path());
        APen pens = h.GetPens();
        pens[0].P2X = 600;
        Messages messages;
        h.SetPens(pens);
        QVERIFY(messages.Shown.isEmpty());
        int ran = 0;
        // Save calls the hook once the new file is complete. The returned TSeenFile describes the
        // file as it was copied, and an empty optional says that no backup was made. With copy 1
        // the record is older than the other program's write, with copy 2 it already covers it,
        // and the write must be noticed either way.
        h.SetBeforeReplace([&]() -> std::optional<TSeenFile> {
            ++ran;
            TSeenFile seen;
            if (copy == 1)
                CopyToNewFile(Path(), Path("backup.bak"), &seen);
            if (!theirs.isEmpty())
                TheirWrite(Path(), theirs, inPlace);
            if (copy == 2)
                CopyToNewFile(Path(), Path("backup.bak"), &seen);
            return copy == 0 ? std::nullopt : std::optional<TSeenFile>(seen);
        });
        const QString error = SaveError(h);
        // The hook refers to local variables of this test and would write their bytes again on
        // each further Save, so it is removed before the next one.
        h.SetBeforeReplace({});
        QCOMPARE(ran, 1);
        if (theirs.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(TXMLHandler(Path()).GetPens()[0].P2X, 600);
            return;
        }
        QVERIFY2(error.startsWith(QStringLiteral("The file on disk changed while the new values were being placed: "))
                     && error.endsWith(QStringLiteral(" was not written; write again.")),
                 qPrintable(error));
        QCOMPARE(Read(Path()), theirs);
        // The refusal lasts: without a new SetPens a second Save fails as well, even though nobody
        // interferes now. Otherwise a plain retry would overwrite the other program's bytes.
        QVERIFY_THROWS_EXCEPTION(FileError, h.Save()); // the values were placed into what is gone
        QCOMPARE(Read(Path()), theirs);

        // Written again, the edit is placed into their file (or refused where it no longer fits).
        h.SetPens(pens);
        // These rows added a tablet, so the pens no longer match the file and SetPens refuses
        // them, with the reason in UpdateRefusal. In the other rows the eraser alone changed, and
        // the edit of the tip can be placed beside it.
        if (theirs.contains("New")) {
            QVERIFY(!h.UpdateRefusal().isEmpty());
            return;
        }
        h.Save();
        const APen back = TXMLHandler(Path()).GetPens();
        QCOMPARE(back[0].P2X, 600);
        QCOMPARE(back[1].P2X, 500);
    }

    void saveIsAtomic()
    {
        QVERIFY(Write(Path(), Simple()));
        TXMLHandler h(Path());
        APen pens = h.GetPens();
        pens[0].P2X = 300;
        h.SetPens(pens);
        const QByteArray before = Read(Path());

#ifdef Q_OS_WIN
        QSKIP("Windows has no per-process file-size limit to make a write fall short");
#else
        // A file-size limit makes the write fall short part-way, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without special rights. The signal is ignored above because its default action
        // would end the process instead of letting the write fail with an error.
        rlimit small = old;
        small.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The error is kept as text so that the limit is restored before anything is checked. A
        // failing check returns from the test at once and would leave the small limit in force for
        // the tests after it.
        const QString error = SaveError(h);
        setrlimit(RLIMIT_FSIZE, &old);
        // The system's own reason, not "Unknown error".
        QVERIFY2(error.contains(QStringLiteral("File too large")), qPrintable(error));
        QCOMPARE(Read(Path()), before);
        QCOMPARE(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prefs.dat")}); // no leftovers
#endif
    }

    // A write changes the content, never who may read the file or who owns it.
    void saveKeepsPermissionsAndOwner()
    {
#ifdef Q_OS_WIN
        QSKIP("POSIX permission bits and owners");
#else
        QVERIFY(Write(Path(), Simple()));
        QVERIFY(::chmod(QFile::encodeName(Path()).constData(), 0440) == 0);
        // Giving a file to another owner needs root, and root may also write a file whose mode has
        // no write bit. The test therefore has two outcomes: root checks that mode and owner are
        // kept, others check that the write is refused.
        const bool root = ::geteuid() == 0;
        if (root)
            QVERIFY(::chown(QFile::encodeName(Path()).constData(), 4321, 4322) == 0);
        TXMLHandler h(Path());
        APen pens = h.GetPens();
        pens[0].P2X = 300;
        h.SetPens(pens);
        // Replacing a file by a rename needs write permission on the folder, not on the file, so
        // the system alone would not stop it here. The refusal has to come from a look at the file
        // itself.
        if (!root) {
            QVERIFY_THROWS_EXCEPTION(std::exception, h.Save()); // not ours to write
            return;
        }
        h.Save();
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(Path()).constData(), &after), 0);
        // The mask removes the file type from st_mode and leaves the permission bits with
        // set-user-ID, set-group-ID and sticky, so an added special bit would be noticed too.
        QCOMPARE(after.st_mode & 07777, mode_t(0440));
        QCOMPARE(after.st_uid, uid_t(4321));
        QCOMPARE(after.st_gid, gid_t(4322));
        QCOMPARE(TXMLHandler(Path()).GetPens()[0].P2X, 300);
#endif
    }

    void deepNestingIsWalkedWithoutRecursion()
    {
        QByteArray open, close;
        // With 100000 levels, a walk that calls itself for each level would use up an ordinary
        // stack. The nesting is placed once around a pen's value, where reading and writing must
        // pass through it, and once in an element that belongs to no pen.
        for (int i = 0; i < 100000; ++i) {
            open += "<a>";
            close += "</a>";
        }
        QByteArray xml = Prefs(Tablet("Pad", Entry(0, Tip())));
        xml.replace("<UpperPressureThreshold>1023<", "<UpperPressureThreshold>" + open + "1023" + close + "<");
        xml.replace("<Other>x</Other>", "<Other>" + open + close + "</Other>");
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QVERIFY(h.IsValid());
        QCOMPARE(h.GetPens()[0].UpperPressureThreshold, 1023);
        APen pens = h.GetPens();
        pens[0].UpperPressureThreshold = 1000;
        h.SetPens(pens);
        h.Save();
        TXMLHandler back(Path());
        QVERIFY(back.IsValid());
        QCOMPARE(back.GetPens()[0].UpperPressureThreshold, 1000);
        // Only the number gives way: the nesting around it stays, and so does the other.
        QByteArray expected = Prefs(Tablet("Pad", Entry(0, Tip())));
        expected.replace("<UpperPressureThreshold>1023<", "<UpperPressureThreshold>" + open + "1000" + close + "<");
        expected.replace("<Other>x</Other>", "<Other>" + open + close + "</Other>");
        QVERIFY(Read(Path()) == expected);
    }
};

// The tests need an event-capable application object but no windows, so this main creates a
// QCoreApplication. The class with Q_OBJECT is defined in a source file, which is why the
// generated moc code is included after it.
QTEST_GUILESS_MAIN(TestXmlWriter)
#include "tst_xml_writer.moc"
