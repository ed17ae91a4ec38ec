// Curve sets in the window: all curves out through the gear menu, a set in through its preview
// as one undo step, and the notice of curves the driver changed since Stylarix applied its own.
#include "applied_sets.h"
#include "curve_set.h"
#include "data_class_xml.h"
#include "pen_document.h"
#include "reset_notice.h"
#include "ui_fixture.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>

using namespace ui_fixture;
using namespace fixture;

namespace {
// Tablet "Pad", profiles All and Paint, each with a tip and an eraser.
QByteArray TwoProfiles(const char* allTip = "0 0 511 511 1023 1023")
{
    return Prefs(Tablet("Pad", Entry(0, Tip(allTip) + Eraser()) + Entry(1, Tip() + Eraser())),
                 Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                      "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>"));
}

struct Window {
    Place place;
    Modals modals;
    QString file;
    std::unique_ptr<TTabletForm> form;
    explicit Window(const QByteArray& bytes = TwoProfiles())
    {
        file = place.System("Wacom_Tablet.dat", bytes);
        form = ShowForm();
    }
    TPenDocument& Doc() { return *form->GetDocument(); }
    void Trigger(const char* item) { Child<QAction>(form.get(), item)->trigger(); }
    TResetNotice* Notice() { return Child<TResetNotice>(form.get(), "ResetNotice"); }
    // A set of the file's curves with the pens at indices given other middle points.
    QString SetFile(const QList<int>& bent, const char* name = "mine.stylarix-curves")
    {
        APen pens = Doc().Pens();
        for (int i : bent)
            pens[i].P2Y = 800;
        return place.Other(name, CurveSetText(CurveSetOf(pens, Doc().Tablets(), Doc().Apps())));
    }
};

const QString Refused = QStringLiteral("Nothing was changed.");
} // namespace

class TestCurveSets : public QObject {
    Q_OBJECT
private slots:
    // Where an export of all curves may go, and what it asks first.
    void exportAll_data()
    {
        QTest::addColumn<QString>("target"); // "new", "existing", "loaded", "backup"
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("new file") << "new" << true << true;
        QTest::newRow("existing, replaced") << "existing" << true << true;
        QTest::newRow("existing, kept") << "existing" << false << false;
        QTest::newRow("the loaded file") << "loaded" << true << false;
        QTest::newRow("into Backup") << "backup" << true << false;
    }
    void exportAll()
    {
        QFETCH(QString, target);
        QFETCH(bool, answer);
        QFETCH(bool, written);
        Window w;
        QString out = w.place.Root() + QStringLiteral("/all.stylarix-curves");
        if (target == QLatin1String("existing"))
            QVERIFY(Write(out, "old"));
        if (target == QLatin1String("loaded"))
            out = w.file;
        if (target == QLatin1String("backup"))
            out = w.place.AppFolder() + QStringLiteral("/Backup/all.stylarix-curves");
        const QByteArray before = Read(out);
        const QByteArray prefs = Read(w.file);
        w.modals.SaveAnswer = out;
        w.modals.Answer = answer;
        w.Trigger("MenuMExportAll");
        QCOMPARE(w.modals.Questions.size(), target == QLatin1String("existing") ? 1 : 0);
        QCOMPARE(Read(w.file), prefs);
        if (!written) {
            if (target != QLatin1String("existing"))
                QVERIFY(w.modals.Plain.value(0).startsWith(QStringLiteral("The curves were not exported")));
            QCOMPARE(Read(out), before);
            return;
        }
        const auto set = ReadCurveSet(Read(out));
        QVERIFY(std::holds_alternative<TCurveSet>(set));
        QCOMPARE(std::get<TCurveSet>(set).Curves.size(), 4);
        QVERIFY(w.modals.Plain.isEmpty());
    }

    // The preview shows what the set would change; Import takes it as one step, writing nothing.
    void importIsOneUndoStep()
    {
        Window w;
        const APen before = w.Doc().Pens();
        const QByteArray prefs = Read(w.file);
        w.modals.OpenAnswer = w.SetFile({0, 2, 3});
        QString counts;
        w.modals.DialogAnswer = [&](QDialog& d) {
            counts = Child<QLabel>(&d, "PreviewCounts")->text();
            return int(QDialog::Accepted);
        };
        const int steps = w.Doc().UndoStack()->count();
        w.Trigger("MenuMImportAll");
        QCOMPARE(w.modals.Dialogs, 1);
        QVERIFY2(counts.startsWith(QStringLiteral("3 changed, 1 unchanged")), qPrintable(counts));
        for (int i : {0, 2, 3})
            QCOMPARE(w.Doc().Pens().at(i).P2Y, 800);
        QCOMPARE(w.Doc().UndoStack()->count(), steps + 1);
        QVERIFY(w.Doc().IsModified());
        QCOMPARE(Read(w.file), prefs);
        w.Doc().UndoStack()->undo();
        for (int i : {0, 2, 3})
            QCOMPARE(w.Doc().Pens().at(i).P2Y, before.at(i).P2Y);
    }

    // The options chosen in the preview are what is imported; Cancel imports nothing.
    void importTakesTheOptionsChosen()
    {
        Window w;
        w.modals.OpenAnswer = w.SetFile({0, 1});
        w.modals.DialogAnswer = [](QDialog& d) {
            Child<QRadioButton>(&d, "PreviewEraserOnly")->click();
            return int(QDialog::Accepted);
        };
        w.Trigger("MenuMImportAll");
        QCOMPARE(w.Doc().Pens().at(0).P2Y, 511); // the tip is kept
        QCOMPARE(w.Doc().Pens().at(1).P2Y, 800);

        const int steps = w.Doc().UndoStack()->count();
        w.modals.OpenAnswer = w.SetFile({2}, "other.stylarix-curves");
        w.modals.DialogAnswer = [](QDialog&) { return int(QDialog::Rejected); };
        w.Trigger("MenuMImportAll");
        QCOMPARE(w.Doc().Pens().at(2).P2Y, 511);
        QCOMPARE(w.Doc().UndoStack()->count(), steps);
    }

    // A set that cannot be used is refused with its reason before any preview.
    void importRefusals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("told");
        QTest::newRow("not JSON") << QByteArray("{ no") << "holds no curve set";
        QTest::newRow("another format") << QByteArray(R"({"format":"stylarix-curve","version":1})") << "holds no curve set";
        QTest::newRow("newer version") << QByteArray(R"({"format":"stylarix-curves","version":99,"curves":[]})") << "holds no curve set";
        QTest::newRow("missing") << QByteArray() << "Unable to read";
    }
    void importRefusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, told);
        Window w;
        const APen before = w.Doc().Pens();
        w.modals.OpenAnswer = text.isEmpty() ? w.place.Root() + QStringLiteral("/none.stylarix-curves")
                                             : w.place.Other("bad.stylarix-curves", text);
        w.Trigger("MenuMImportAll");
        QCOMPARE(w.modals.Dialogs, 0);
        QCOMPARE(w.modals.Plain.size(), 1);
        QVERIFY2(w.modals.Plain.first().contains(told) && w.modals.Plain.first().endsWith(Refused),
                 qPrintable(w.modals.Plain.first()));
        QCOMPARE(w.Doc().Pens().size(), before.size());
        QVERIFY(!w.Doc().IsModified());
    }

    // After a load that finds other curves where Stylarix last wrote, the notice says so; Review
    // puts the applied ones back through the preview, unwritten.
    void noticeReviewsTheAppliedCurves()
    {
        Place place;
        const QString file = place.System("Wacom_Tablet.dat", TwoProfiles("0 0 700 700 1023 1023"));
        {
            TXMLHandler applied(file);
            RecordApplied(file, applied.GetPens(), applied.GetTablets(), applied.GetApps(), QDateTime(QDate(2026, 3, 5), QTime(7, 8)));
        }
        QVERIFY(Write(file, TwoProfiles())); // the driver's reset
        Modals modals;
        auto form = ShowForm();
        auto* notice = Child<TResetNotice>(form.get(), "ResetNotice");
        QVERIFY(notice->isVisible());
        QVERIFY2(notice->Text().startsWith(QStringLiteral("The driver's curves differ from what Stylarix applied on ")) &&
                     notice->Text().endsWith(QStringLiteral("(1 curve).")),
                 qPrintable(notice->Text()));
        QVERIFY(notice->geometry().bottom() < Child<QWidget>(form.get(), "BtApply")->geometry().top());

        modals.DialogAnswer = [](QDialog& d) { return Child<QPushButton>(&d, "PreviewImport")->isEnabled() ? int(QDialog::Accepted) : 0; };
        Child<QPushButton>(notice, "ResetReview")->click();
        QCOMPARE(form->GetDocument()->Pens().at(0).P2Y, 700);
        QVERIFY(form->GetDocument()->IsModified());
        QVERIFY(!notice->isVisible());
        QCOMPARE(Read(file), TwoProfiles());
    }

    // "Keep the driver's" is not asked again for this state; a later reset is news again.
    void keepIsNotAskedAgain()
    {
        Window w(TwoProfiles("0 0 700 700 1023 1023"));
        RecordApplied(w.file, w.Doc().Pens(), w.Doc().Tablets(), w.Doc().Apps());
        QVERIFY(Write(w.file, TwoProfiles()));
        Press(w.form, "BtReset");
        QVERIFY(w.Notice()->isVisible());
        Child<QPushButton>(w.Notice(), "ResetKeep")->click();
        QVERIFY(!w.Notice()->isVisible());
        Press(w.form, "BtReset");
        QVERIFY(!w.Notice()->isVisible());

        QVERIFY(Write(w.file, TwoProfiles("0 0 400 400 1023 1023")));
        Press(w.form, "BtReset");
        QVERIFY(w.Notice()->isVisible());
    }

    // A file Stylarix itself just wrote has nothing to note, then or at its next load.
    void noNoticeForOwnWrite()
    {
        Place place;
        Modals modals;
        const QString file = place.Other("other.dat", TwoProfiles());
        auto form = ShowForm();
        modals.OpenAnswer = file;
        Press(form, "BtOpen");
        form->SetCommandEnv(SystemCommandEnv(), [](int) {});
        QVERIFY(form->GetDocument()->SetCurve(0, [&] {
            Pen p = form->GetDocument()->Pens().at(0);
            p.P2Y = 650;
            return p;
        }(), QStringLiteral("edit")));
        Press(form, "BtFileSave");
        QCOMPARE(TXMLHandler(file).GetPens().at(0).P2Y, 650);
        auto* notice = Child<TResetNotice>(form.get(), "ResetNotice");
        QVERIFY(!notice->isVisible());
        Press(form, "BtReset");
        QVERIFY(!notice->isVisible());
        // Changed behind the window's back, it is noted at the next load.
        QVERIFY(Write(file, TwoProfiles()));
        Press(form, "BtReset");
        QVERIFY(notice->isVisible());
    }
};

QTEST_MAIN(TestCurveSets)
#include "tst_curve_sets.moc"
