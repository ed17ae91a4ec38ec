// Reading the driver's preference file into tablets, profiles and pens.
#include "data_class_xml.h"
#include "prefs_fixture.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QPoint>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace fixture;

// Writes preference documents into a temporary folder, reads them through TXMLHandler and compares
// the tablets, profiles and pens that come back. The fixture helpers build the XML from pen
// settings outwards to the whole document, and table-driven tests take their rows from the
// matching _data slot. Reading goes through the profiles first, then the tablets, and stops at the
// first problem, keeping what it had so far; the expected counts rest on that. Tests of saving
// change a copy of the pens, hand it back with SetPens, call Save and read the file again with a
// new handler.
class TestXmlReader : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    // Tests sharing the default prefs.dat write it anew before opening a handler on it, so they do
    // not depend on what an earlier test left there.
    QString Path(const QString& name = QStringLiteral("prefs.dat")) const { return Dir.filePath(name); }

private slots:
    void exampleFile()
    {
        TXMLHandler h(QStringLiteral(STYLARIX_EXAMPLES "/example_preferences.dat"));
        QVERIFY(h.IsValid());
        const ATabletInfo tablets = h.GetTablets();
        QCOMPARE(tablets.size(), 3);
        QCOMPARE(tablets[1].TabletName, QStringLiteral("Pen Display 16"));
        QCOMPARE(tablets[1].TabletIndex, 1);
        const AAppInfo apps = h.GetApps();
        QCOMPARE(apps.size(), 4);
        QCOMPARE(apps[3].ApplicationNumber, 3);
        QCOMPARE(apps[3].ApplicationName, QStringLiteral("Sketch & Ink"));
        const APen pens = h.GetPens();
        // An entry gives one pen for its tip settings and one for its eraser settings. Two full
        // entries fill places 0 to 3, and the tip-only entry takes just place 4, so from there on
        // a tip is no longer bound to an even place.
        QCOMPARE(pens.size(), 13);
        const Pen& p = pens[2]; // second entry of the first tablet, tip
        QCOMPARE(p.ButtonName, QStringLiteral("Tip"));
        QCOMPARE(p.ApplicationAssociated, 1);
        QCOMPARE(p.TabletIndex, 0);
        QCOMPARE(p.PressureResolution, 8191);
        QCOMPARE(p.P2X, 2600);
        QCOMPARE(p.P2Y, 5200);
        QCOMPARE(p.P3X, 8191);
        QCOMPARE(p.UpperPressureThreshold, 7900);
        QCOMPARE(p.LowerPressureThreshold, 300);
        // The tip-only entry of the first tablet and the eraser-only one of the second.
        QCOMPARE(pens[4].ButtonName, QStringLiteral("Tip"));
        QCOMPARE(pens[4].ApplicationAssociated, 2);
        QCOMPARE(pens[9].ButtonName, QStringLiteral("Eraser"));
        QCOMPARE(pens[9].TabletIndex, 1);
    }

    void structure_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("tablets");
        QTest::addColumn<int>("pens");
        QTest::addColumn<int>("apps");

        const QByteArray both = Entry(0, Tip() + Eraser());
        QTest::newRow("simple") << Simple() << true << 1 << 2 << 1;
        QTest::newRow("no profile map") << Prefs(Tablet("Pad", both), "") << true << 1 << 2 << 0;
        QTest::newRow("profile map after tablets")
            << QByteArray("<root><TabletArray>" + Tablet("Pad", both) + "</TabletArray>" + Apps() + "</root>") << true
            << 1 << 2 << 1;
        // The profile is still counted although the file is invalid, because profiles are read
        // before the tablets are looked for.
        QTest::newRow("no tablet array") << QByteArray("<root>" + Apps() + "</root>") << false << 0 << 0 << 1;
        // The array is found at any of the depths tried below the root, but not when it is the
        // root itself.
        QTest::newRow("tablet array as the root")
            << QByteArray("<TabletArray>" + Tablet("Pad", both) + "</TabletArray>") << false << 0 << 0 << 0;
        // Both tablets are counted, yet a file that yields no pen at all is not valid.
        QTest::newRow("entries without settings")
            << Prefs(Tablet("A", Entry(0, "")) + Tablet("B", "<E/>")) << false << 2 << 0 << 1;
        QTest::newRow("tablet array nested deep")
            << QByteArray("<root><a><b><c><TabletArray>" + Tablet("Pad", both) + "</TabletArray></c></b></a></root>")
            << true << 1 << 2 << 0;
        QTest::newRow("second tablet array ignored")
            << QByteArray("<root><TabletArray>" + Tablet("A", both) + "</TabletArray><TabletArray>"
                          + Tablet("B", both) + Tablet("C", both) + "</TabletArray></root>")
            << true << 1 << 2 << 0;
        // Children of the tablet array are not filtered: the comment is taken for a tablet, has no
        // transducers, and ends the read before Pad. Hence one tablet and no pens. Among entries,
        // as in the next row, a comment is passed over.
        QTest::newRow("comment among tablets") << Prefs("<!--x-->" + Tablet("Pad", both)) << false << 1 << 0 << 1;
        QTest::newRow("comment among entries") << Prefs(Tablet("Pad", "<!--x-->" + both)) << true << 1 << 2 << 1;
        QTest::newRow("tip only, eraser only, both")
            << Prefs(Tablet("Pad", Entry(0, Tip()) + Entry(0, Eraser()) + both)) << true << 1 << 4 << 1;
        // Tablets are told apart by their place, not their name, so equal names are not merged.
        QTest::newRow("two tablets sharing a name")
            << Prefs(Tablet("Pad", both) + Tablet("Pad", both)) << true << 2 << 4 << 1;
        // The element name needs something after its first five characters, and "AppID" has
        // exactly five. The failing profile is already counted, and the tablets are never reached,
        // so the row expects 1 profile and 0 tablets.
        QTest::newRow("profile name too short")
            << Prefs(Tablet("Pad", both), Apps("<AppID><ApplicationName>x</ApplicationName></AppID>")) << false << 0
            << 0 << 1;
        QTest::newRow("profile without a name")
            << Prefs(Tablet("Pad", both), Apps("<AppID1/>")) << false << 0 << 0 << 1;
        QTest::newRow("comment among profiles")
            << Prefs(Tablet("Pad", both), Apps("<!--x-->")) << false << 0 << 0 << 1;
        QTest::newRow("tablet without a name")
            << Prefs("<T><TabletTransducerArray>" + both + "</TabletTransducerArray></T>") << false << 1 << 0 << 1;
        QTest::newRow("tablet without transducers") << Prefs("<T><TabletName>x</TabletName></T>") << false << 1 << 0 << 1;
        QTest::newRow("resolution not a number")
            << Prefs(Tablet("Pad", Entry(0, Settings("TransducerTipButtonSettings", "Tip", "0 0 1 1 2 2", 5, 0, 0)
                                                .replace("<PressureResolution>0", "<PressureResolution>x"))))
            << false << 1 << 1 << 1;
        // 2147483648 is one more than the largest signed 32-bit integer, 2147483647. The pen being
        // read when the number fails stays in the list, so the row expects one pen.
        QTest::newRow("threshold past 32 bits")
            << Prefs(Tablet("Pad", Entry(0, Tip().replace(">1023</Upper", ">2147483648</Upper")))) << false << 1 << 1
            << 1;
        // Five numbers where a curve needs six, that is three points of two.
        QTest::newRow("bad curve") << Prefs(Tablet("Pad", Entry(0, Tip("0 0 1 1 2")))) << false << 1 << 1 << 1;
        QTest::newRow("missing association")
            << Prefs(Tablet("Pad", "<E>" + Tip() + "</E>")) << false << 1 << 1 << 1;
        QTest::newRow("missing button name")
            << Prefs(Tablet("Pad", Entry(0, Tip().replace("<ButtonName>Tip</ButtonName>", "")))) << false << 1 << 1 << 1;
        // The button name reaches the reader as three pieces, "T", "i" and "p", with a comment
        // between the first two. They have to be joined, since structure() accepts only "Tip" or
        // "Eraser" in a valid file.
        QTest::newRow("text split by comment and CDATA")
            << Prefs(Tablet("Pad", Entry(0, Tip().replace("<ButtonName>Tip<", "<ButtonName>T<!--c-->i<![CDATA[p]]><")))) << true
            << 1 << 1 << 1;
        // The line breaks and spaces between elements must not count as tablets or entries;
        // otherwise they would fail the way the comment among tablets does.
        QTest::newRow("indented layout")
            << QByteArray("<root>\r\n  <TabletArray>\r\n    " + Tablet("Pad", "\n  " + both + "\n") + "\r\n  </TabletArray>\r\n</root>\r\n")
            << true << 1 << 2 << 0;
    }
    void structure()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, valid);
        QFETCH(int, tablets);
        QFETCH(int, pens);
        QFETCH(int, apps);
        QVERIFY(Write(Path(), xml));
        // Has to exist before the handler, so that a message shown while the file is being read is
        // caught.
        Messages messages;
        TXMLHandler h(Path());
        QCOMPARE(h.IsValid(), valid);
        QCOMPARE(h.GetTablets().size(), tablets);
        QCOMPARE(h.GetPens().size(), pens);
        QCOMPARE(h.GetApps().size(), apps);
        QVERIFY(messages.Shown.isEmpty()); // reading never tells the person anything
        // Button names are checked only for valid files: a read that stopped early may leave a
        // last pen whose name was never filled in.
        for (const Pen& p : h.GetPens())
            if (valid)
                QVERIFY(p.ButtonName == QStringLiteral("Tip") || p.ButtonName == QStringLiteral("Eraser"));
    }

    // The block one read parsed in serves the next: each read sees its own file whole, whatever
    // size came before it, and a handler still holding its file is not touched by the next read.
    void readsOneAfterAnother()
    {
        // Builds a file whose pens say where they came from: mark lands in P2Y and the entry
        // number in P2X. With mark 4, the entry numbered 2 has the curve "0 0 4 2 1023 1023".
        const auto file = [](int entries, int mark) {
            QByteArray all;
            for (int e = 0; e < entries; ++e) {
                const QByteArray curve = "0 0 " + QByteArray::number(mark) + " " + QByteArray::number(e) + " 1023 1023";
                all += Entry(e, Tip(curve.constData()));
            }
            return Prefs(Tablet("Pad", all));
        };
        // Pairs of entry count and mark. The sizes shrink a little, shrink to almost nothing and
        // grow again, so leftovers of a longer file or a block too small for the next one would
        // show. The mark also names the file, as in 4.dat.
        const QList<QPair<int, int>> files{{3000, 1}, {2900, 2}, {3, 3}, {3100, 4}, {1500, 5}, {3000, 6}};
        // Keeps the handlers alive while later files are read. Were they destroyed in turn,
        // nothing would show whether a later read overwrites an earlier handler's text.
        std::vector<std::unique_ptr<TXMLHandler>> held;
        for (const auto& [entries, mark] : files) {
            const QString path = Path(QStringLiteral("%1.dat").arg(mark));
            QVERIFY(Write(path, file(entries, mark)));
            held.push_back(std::make_unique<TXMLHandler>(path));
        }
        // Starts only after the last file has been read, so the first handler is examined with
        // five later reads behind it.
        for (size_t i = 0; i < held.size(); ++i) {
            const auto& [entries, mark] = files[qsizetype(i)];
            const APen pens = held[i]->GetPens();
            QVERIFY2(held[i]->IsValid(), qPrintable(held[i]->ReadProblem()));
            QCOMPARE(pens.size(), entries);
            QCOMPARE(QPoint(pens.first().P2Y, pens.first().P2X), QPoint(mark, 0));
            QCOMPARE(QPoint(pens.last().P2Y, pens.last().P2X), QPoint(mark, entries - 1));
            // And each writes into its own bytes.
            APen changed = pens;
            changed.last().P3Y = 1000;
            held[i]->SetPens(changed);
            held[i]->Save();
            // A new handler reads the file from disk, so the comparison sees what Save wrote and
            // not what the old handler holds in memory.
            const APen back = TXMLHandler(Path(QStringLiteral("%1.dat").arg(mark))).GetPens();
            QCOMPARE(back.size(), entries);
            QCOMPARE(back.last().P3Y, 1000);
            QCOMPARE(back.last().P2X, entries - 1);
        }
    }

    // A large file's entries are read in shares at once: the pens come out in file order, and a
    // problem is the first one in the file (the profiles before the tablets), with what was read
    // up to it.
    void largeFileReadInShares_data()
    {
        QTest::addColumn<QList<int>>("broken"); // tablets with a resolution that is no number
        QTest::addColumn<int>("unlisted");      // a tablet without its transducer array, or -1
        QTest::addColumn<bool>("badProfile");   // a profile element that is not named with a number
        QTest::addColumn<int>("tablets");
        QTest::addColumn<QString>("problem");
        const QString number = QStringLiteral("\"x\", which is not a 32-bit integer");
        const QString array = QStringLiteral("has no <TabletTransducerArray> child");
        QTest::newRow("whole") << QList<int>{} << -1 << false << 5 << QString();
        // Tablets are counted up to and including the one with the problem: a fault in tablet 1
        // leaves tablets 0 and 1, so 2.
        QTest::newRow("problem in the first share") << QList<int>{1} << -1 << false << 2 << number;
        QTest::newRow("problem in a later share") << QList<int>{3} << -1 << false << 4 << number;
        QTest::newRow("problem in the last share") << QList<int>{4} << -1 << false << 5 << number;
        // The tablet count stays 2, as in the row for tablet 1 alone. The fault in tablet 4 must
        // not win, even if its share finishes first.
        QTest::newRow("problems in two shares") << QList<int>{1, 4} << -1 << false << 2 << number;
        QTest::newRow("tablet without entries") << QList<int>{} << 3 << false << 4 << array;
        QTest::newRow("problem before a tablet without entries") << QList<int>{1} << 3 << false << 2 << number;
        // Here the missing array in tablet 2 comes before the bad number in tablet 4, so the array
        // is reported and 3 tablets remain.
        QTest::newRow("problem after a tablet without entries") << QList<int>{4} << 2 << false << 3 << array;
        QTest::newRow("profile and entry problems") << QList<int>{1} << -1 << true << 0
                                                    << QStringLiteral("five characters");
    }
    void largeFileReadInShares()
    {
        QFETCH(QList<int>, broken);
        QFETCH(int, unlisted);
        QFETCH(bool, badProfile);
        QFETCH(int, tablets);
        QFETCH(QString, problem);
        // Five tablets of 1500 entries, with a tip and an eraser in each, make 15000 pens. If the
        // count is lowered, the size check further down fails before the test could pass without
        // reaching the large-file path.
        constexpr int Entries = 1500; // per tablet: over a megabyte in all
        QByteArray all;
        for (int t = 0; t < 5; ++t) {
            QByteArray entries;
            for (int e = 0; e < Entries; ++e) {
                // The curve carries the position: the tablet number goes to P2Y and the entry
                // number to P2X, which the loop over the read pens checks later.
                const QByteArray curve = "0 0 " + QByteArray::number(t) + " " + QByteArray::number(e) + " 1023 1023";
                QByteArray tip = Settings("TransducerTipButtonSettings", "Tip", curve.constData());
                // Spoils the tip of a single entry, number 7, so the exact number of pens read
                // before the problem can be worked out.
                if (broken.contains(t) && e == 7)
                    tip.replace("<PressureResolution>1023<", "<PressureResolution>x<");
                entries += Entry(e, tip + Eraser());
            }
            QByteArray tablet = Tablet(("Pad " + QByteArray::number(t)).constData(), entries);
            // The search text starts after the bracket, so it matches the opening and the closing
            // tag alike. The file stays well-formed and only the expected child is gone.
            if (t == unlisted)
                tablet.replace("TabletTransducerArray>", "OtherArray>");
            all += tablet;
        }
        // The second profile, "App", is shorter than five characters. The good one ahead of it
        // shows that the fault need not be in the first profile.
        const QByteArray xml = Prefs(all, badProfile ? Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0><App/>") : Apps());
        QVERIFY(xml.size() > (1 << 20));
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QCOMPARE(h.IsValid(), problem.isEmpty());
        QCOMPARE(h.GetTablets().size(), tablets);
        for (int t = 0; t < h.GetTablets().size(); ++t)
            QCOMPARE(h.GetTablets()[t].TabletName, QStringLiteral("Pad %1").arg(t));
        if (!problem.isEmpty()) {
            QVERIFY2(h.ReadProblem().contains(problem), qPrintable(h.ReadProblem()));
            // Profiles come before tablets, so no pen has been read when a profile fails. A bad
            // number keeps the whole entries before it plus the broken tip: for tablet 1 that is
            // (1500 + 7) * 2 + 1 = 3015 pens. A tablet without its array adds none, so with tablet
            // 3 unlisted 3 * 1500 * 2 = 9000 remain.
            if (badProfile)
                QCOMPARE(h.GetPens().size(), 0);
            else if (h.ReadProblem().contains(QStringLiteral("not a 32-bit integer")))
                QCOMPARE(h.GetPens().size(), (broken.first() * Entries + 7) * 2 + 1); // up to the broken pen
            else
                QCOMPARE(h.GetPens().size(), unlisted * Entries * 2);
            return;
        }
        QCOMPARE(h.GetPens().size(), 5 * Entries * 2);
        int misplaced = 0;
        const APen read = h.GetPens();
        // Tips stand at even places, so i / 2 is the entry's number within the whole file. For i =
        // 3014 that is 1507, which means tablet 1, entry 7. Shares joined in the wrong order would
        // break this for many pens, and they are counted here and compared once.
        for (int i = 0; i < read.size(); i += 2) {
            const Pen& tip = read[i];
            misplaced += tip.TabletIndex != i / 2 / Entries || tip.ApplicationAssociated != i / 2 % Entries
                || QPoint(tip.P2X, tip.P2Y) != QPoint(i / 2 % Entries, i / 2 / Entries);
        }
        QCOMPARE(misplaced, 0);
        // The values go back to the places they came from.
        APen pens = h.GetPens();
        // The last pen is the eraser of the last entry. Checking the first pen as well shows that
        // the change did not land at the start of the file.
        pens.last().P2X = 9;
        h.SetPens(pens);
        h.Save();
        QCOMPARE(TXMLHandler(Path()).GetPens().last().P2X, 9);
        QCOMPARE(TXMLHandler(Path()).GetPens().first().P2X, 0);
    }

    void problemSaysWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("problem");
        QTest::newRow("good") << Simple() << QString();
        QTest::newRow("not xml") << QByteArray("<root><a></root>") << "not well-formed XML";
        QTest::newRow("no tablets") << QByteArray("<root/>") << "no <TabletArray>";
        QTest::newRow("no settings") << Prefs(Tablet("Pad", "<E/>")) << "no tip or eraser settings";
        QTest::newRow("missing child")
            << Prefs(Tablet("Pad", Entry(0, Tip().replace("<ButtonName>Tip</ButtonName>", ""))))
            << "<TransducerTipButtonSettings> has no <ButtonName> child";
        // Leading digits are not enough: "12ab" is refused whole instead of being read as 12, and
        // the problem quotes the text as it stands in the file.
        QTest::newRow("bad number")
            << Prefs(Tablet("Pad", Entry(0, Tip().replace(">1023</Upper", ">12ab</Upper"))))
            << "<UpperPressureThreshold> holds \"12ab\"";
        QTest::newRow("bad curve") << Prefs(Tablet("Pad", Entry(0, Tip("1 2 3")))) << "six integers";
        QTest::newRow("bad profile") << Prefs(Tablet("Pad", Entry(0, Tip())), Apps("<App/>")) << "five characters";
    }
    void problemSaysWhatIsWrong()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, problem);
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QCOMPARE(h.IsValid(), problem.isEmpty());
        // Any text contains the empty string, so the good row needs its own test that no problem
        // is reported.
        QVERIFY2(problem.isEmpty() ? h.ReadProblem().isEmpty() : h.ReadProblem().contains(problem),
                 qPrintable(h.ReadProblem()));
        // Done once, on the good row: a file that cannot be opened also explains itself through
        // ReadProblem.
        if (problem.isEmpty())
            QVERIFY(TXMLHandler(Path("absent.dat")).ReadProblem().contains(QStringLiteral("Unable to open")));
    }

    void tipBeforeEraserAndIndexes()
    {
        // Three cases in one file: an entry with only an eraser, one with only a tip, and one with
        // the eraser written before the tip. The entry numbers 4, 7 and 9 differ from their
        // places, so a reader that counted entries instead of reading the number would be caught.
        QVERIFY(Write(Path(), Prefs(Tablet("A", Entry(4, Eraser("1 2 3 4 5 6")) + Entry(7, Tip())) + Tablet("B", Entry(9, Eraser() + Tip())))));
        TXMLHandler h(Path());
        QVERIFY(h.IsValid());
        const APen pens = h.GetPens();
        QCOMPARE(pens.size(), 4);
        QCOMPARE(pens[0].ButtonName, QStringLiteral("Eraser"));
        QCOMPARE(pens[0].ApplicationAssociated, 4);
        // A curve lists each point as Y and then X, so "1 2 3 4 5 6" gives P1Y = 1 and P3X = 6.
        QCOMPARE(pens[0].P1Y, 1);
        QCOMPARE(pens[0].P3X, 6);
        QCOMPARE(pens[1].ApplicationAssociated, 7);
        // Within one entry the tip comes first, whatever the file's order.
        QCOMPARE(pens[2].ButtonName, QStringLiteral("Tip"));
        QCOMPARE(pens[3].ButtonName, QStringLiteral("Eraser"));
        QCOMPARE(pens[3].TabletIndex, 1);
    }

    void failureKeepsWhatWasRead()
    {
        // Only the lower threshold is spoilt. The resolution and the upper threshold are read
        // before it and keep their 1023, while the curve comes after it, so P2X stays 0 instead of
        // becoming 511.
        const QByteArray bad = Tip().replace("<LowerPressureThreshold>0<", "<LowerPressureThreshold>low<");
        QVERIFY(Write(Path(), Prefs(Tablet("Pad", Entry(0, Eraser()) + Entry(1, bad)))));
        TXMLHandler h(Path());
        QVERIFY(!h.IsValid());
        const APen pens = h.GetPens();
        QCOMPARE(pens.size(), 2);
        QCOMPARE(pens[1].ApplicationAssociated, 1);
        QCOMPARE(pens[1].PressureResolution, 1023);
        QCOMPARE(pens[1].UpperPressureThreshold, 1023);
        QCOMPARE(pens[1].P2X, 0); // never reached
    }

    // Read in any encoding pugixml converts, and written back in it: only the values that were
    // changed differ, byte order mark and byte order kept.
    void encodings_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("bom");
        QTest::newRow("utf-8") << int(QStringConverter::Utf8) << "UTF-8" << false;
        QTest::newRow("utf-8 bom") << int(QStringConverter::Utf8) << "UTF-8" << true;
        QTest::newRow("utf-16le bom") << int(QStringConverter::Utf16LE) << "UTF-16" << true;
        QTest::newRow("utf-16be bom") << int(QStringConverter::Utf16BE) << "UTF-16" << true;
        // The label says only "UTF-16" for both byte orders, so without a mark the order has to be
        // worked out from the first bytes of the file.
        QTest::newRow("utf-16le") << int(QStringConverter::Utf16LE) << "UTF-16" << false;
        QTest::newRow("utf-16be") << int(QStringConverter::Utf16BE) << "UTF-16" << false;
        QTest::newRow("utf-32le bom") << int(QStringConverter::Utf32LE) << "UTF-32" << true;
        QTest::newRow("utf-32be") << int(QStringConverter::Utf32BE) << "UTF-32" << false;
        QTest::newRow("iso-8859-1") << int(QStringConverter::Latin1) << "ISO-8859-1" << false;
    }
    void encodings()
    {
        QFETCH(int, encoding);
        QFETCH(QString, label);
        QFETCH(bool, bom);
        // The three letters take one byte each in ISO-8859-1 and two in UTF-8, so a file read in
        // the wrong encoding gives a different name.
        const QString name = QStringLiteral("Tablett \u00C4\u00DF\u00E9");
        QString doc = QString::fromUtf8(Prefs(Tablet("NAME", Entry(0, Tip())))).replace("NAME", name);
        // Puts a declaration with the row's label in place of the fixture's own, followed by a
        // comment with a non-ASCII letter. The reader has no use for that comment, yet it must
        // survive the save unchanged.
        doc = "<?xml version=\"1.0\" encoding=\"" + label + "\"?>\r\n<!-- \u00E9crit -->" + doc.mid(doc.indexOf("<root>"));
        // Makes a new encoder for each call because an encoder keeps state: the byte order mark is
        // written only at the start of its output, and both the input and the expected text need
        // one.
        const auto encoded = [&](const QString& text) {
            QStringEncoder enc(QStringConverter::Encoding(encoding),
                               bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            return QByteArray(enc.encode(text));
        };
        QVERIFY(Write(Path(), encoded(doc)));
        TXMLHandler h(Path());
        QVERIFY2(h.IsValid(), qPrintable(h.ReadProblem()));
        QCOMPARE(h.GetTablets().value(0).TabletName, name);
        QCOMPARE(h.GetPens().value(0).P2X, 511);

        APen pens = h.GetPens();
        pens[0].P2X = 600;
        pens[0].UpperPressureThreshold = 1000;
        h.SetPens(pens);
        h.Save();
        // The expected file is the original text with just the two edits. P2X is the fourth number
        // of the curve, so "511 511" becomes "511 600" and P2Y keeps its value. Comparing bytes
        // also catches changed line ends, a lost mark or a rewritten declaration.
        QString expected = doc;
        expected.replace("0 0 511 511 1023 1023", "0 0 511 600 1023 1023").replace(">1023</Upper", ">1000</Upper");
        QCOMPARE(Read(Path()), encoded(expected));
        QCOMPARE(TXMLHandler(Path()).GetPens().value(0).P2X, 600);
    }

    // Text that would not come back as the same bytes is not taken for the file's own.
    void brokenTextIsNotRead()
    {
        QByteArray bytes = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                               .encode(QString::fromUtf8(Simple()));
        // Finds "Pad" as UTF-16 little-endian and puts the unit D800 before it. The lengths are
        // given because the literals hold zero bytes, where a plain C string would end. Two bytes
        // are inserted, so the text after them stays aligned and the surrogate is the only fault.
        bytes.insert(bytes.indexOf(QByteArray("P\0a\0d\0", 6)), QByteArray("\x00\xd8", 2)); // a lone high surrogate
        QVERIFY(Write(Path(), bytes));
        TXMLHandler h(Path());
        QVERIFY(!h.IsValid());
        QVERIFY2(h.ReadProblem().contains(QStringLiteral("not valid")), qPrintable(h.ReadProblem()));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("parses");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not xml") << QByteArray("hello, tablet") << false;
        // The length is needed because the data starts with a zero byte and would otherwise be
        // empty.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01\x02", 5) << false;
        QTest::newRow("truncated") << Simple().left(Simple().size() / 2) << false;
        QTest::newRow("only a comment") << QByteArray("<!-- nothing -->") << false;
        QTest::newRow("mismatched tags") << QByteArray("<root><TabletArray></root></TabletArray>") << false;
        QByteArray deep = "<root>";
        for (int i = 0; i < 100000; ++i)
            deep += "<a>";
        for (int i = 0; i < 100000; ++i)
            deep += "</a>";
        // Deep nesting is legal XML, so this must parse. Code that calls itself once per level
        // could run out of stack here. The next row lacks only the end tag of the root.
        QTest::newRow("100000 levels") << deep + "</root>" << true;
        QTest::newRow("100000 levels, unclosed") << deep << false;
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, parses);
        QVERIFY(Write(Path(), bytes));
        // Kept to show that a refused file is left on disk exactly as it was.
        const QByteArray before = Read(Path());
        TXMLHandler h(Path());
        QVERIFY(!h.IsValid());
        QVERIFY(h.GetPens().isEmpty());
        QCOMPARE(Read(Path()), before);
        // An earlier row may have written out.dat, which would spoil the check below that a failed
        // save leaves no file.
        QFile::remove(Path("out.dat"));
        if (parses) {
            // Well-formed but not a preference file: the tree is whole and may be written.
            h.SaveToFile(Path("out.dat"));
            // Guards against indented output. With one character of indent per level, the opening
            // tags of 100000 nested elements alone would need about five billion characters.
            QVERIFY(QFileInfo(Path("out.dat")).size() < 3 * bytes.size());
        } else {
            // Without a parsed tree there is nothing to write: saving must throw, and must do so
            // before a file is created.
            QVERIFY_THROWS_EXCEPTION(std::exception, h.SaveToFile(Path("out.dat")));
            QVERIFY(!QFile::exists(Path("out.dat")));
        }
    }

    void entitiesAreNeverExpanded()
    {
        QByteArray dtd = "<!DOCTYPE root [<!ENTITY lol \"lol\">";
        // Each entity refers ten times to the one before it, and lol1 refers to lol. Expanded in
        // full, lol9 would be 10^9 copies of three letters, about three billion characters.
        for (int i = 1; i <= 9; ++i) {
            dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"";
            for (int j = 0; j < 10; ++j)
                dtd += "&lol" + (i > 1 ? QByteArray::number(i - 1) : QByteArray()) + ";";
            dtd += "\">";
        }
        dtd += "]>";
        QByteArray xml = Simple();
        xml.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>" + dtd);
        xml.replace("<TabletName>Pad<", "<TabletName>&lol9;<");
        QVERIFY(Write(Path(), xml));
        TXMLHandler h(Path());
        QVERIFY(h.IsValid());
        // The reference comes back as the literal text, ampersand and semicolon included.
        QCOMPARE(h.GetTablets()[0].TabletName, QStringLiteral("&lol9;"));
    }

    // A file larger than the memory the program may have is refused in words, not with the
    // allocator's own.
    void fileTooLargeForMemory()
    {
#if !defined(Q_OS_LINUX) || defined(__SANITIZE_ADDRESS__)
        QSKIP("the address-space limit is set up the Linux way, and a sanitizer reserves its own");
#else
        QFile big(Path());
        QVERIFY(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 256 MiB, well above the 64 MiB of room that the limit below leaves, so the file cannot
        // be held in memory.
        QVERIFY(big.resize(qint64(256) << 20)); // holes: no disk is used
        big.close();
        long pages = 0;
        QFile statm(QStringLiteral("/proc/self/statm"));
        QVERIFY(statm.open(QIODevice::ReadOnly));
        // The first field of statm is the size of the process's address space in pages, which is
        // what RLIMIT_AS restricts.
        pages = statm.readAll().split(' ').value(0).toLong();
        rlimit old {};
        getrlimit(RLIMIT_AS, &old);
        rlimit limit = old;
        // The limit is set relative to what is already mapped; a fixed figure could fall below the
        // current use. Only the soft limit is lowered, so the old value can be restored afterwards
        // without special rights.
        limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
        QCOMPARE(setrlimit(RLIMIT_AS, &limit), 0);
        QString problem;
        bool valid = true;
        {
            // The handler lives only inside this block, and its answers are copied out. The limit
            // is lifted before anything is checked, so a failing check cannot leave the later
            // tests short of memory.
            TXMLHandler h(Path());
            valid = h.IsValid();
            problem = h.ReadProblem();
        }
        setrlimit(RLIMIT_AS, &old);
        QVERIFY(!valid);
        QVERIFY2(problem.contains(QStringLiteral("too large")), qPrintable(problem));
#endif
    }

    void missingFile()
    {
        // A missing file does not make the constructor throw: the handler exists, is invalid and
        // gives empty lists.
        TXMLHandler h(Path("absent.dat"));
        QVERIFY(!h.IsValid());
        QVERIFY(h.GetPens().isEmpty());
        QVERIFY(h.GetTablets().isEmpty());
        QVERIFY(h.GetApps().isEmpty());
    }

    void reloadSeesChanges()
    {
        QVERIFY(Write(Path(), Simple()));
        TXMLHandler h(Path());
        QVERIFY(h.IsValid());
        const APen before = h.GetPens();
        // Changes the file under a live handler. The new one has another tablet name, a single pen
        // and another curve, so anything left from the first read would show.
        QVERIFY(Write(Path(), Prefs(Tablet("New", Entry(3, Tip("5 6 7 8 9 10"))))));
        h.Reload();
        QVERIFY(h.IsValid());
        QCOMPARE(h.GetTablets()[0].TabletName, QStringLiteral("New"));
        QCOMPARE(h.GetPens().size(), 1);
        QCOMPARE(h.GetPens()[0].P3X, 10);
        QCOMPARE(before.size(), 2); // arrays handed out earlier are not changed under their holders

        // When the file is gone, Reload must drop the pens of the last good read instead of going
        // on serving them.
        QVERIFY(QFile::remove(Path()));
        h.Reload();
        QVERIFY(!h.IsValid());
        QVERIFY(h.GetPens().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestXmlReader)
#include "tst_xml_reader.moc"
