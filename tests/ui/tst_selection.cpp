// Choosing a tablet and an application, and the labels that follow the pointer over the graph.
#include "graph_view.h"
#include "app_rows.h"
#include "ui_draw.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QLabel>

using namespace ui_fixture;
using namespace fixture;

namespace {

// Tablet A: profile 1 with tip and eraser (pens 0, 1), a tip whose profile 7 is missing (pen 2),
// profile 0 (pen 3). Tablet B: an entry without tool settings. Tablet C: profile 0 (pen 4).
QByteArray ThreeTablets()
{
    // Only profiles 0 and 1 get a name here. The entry for profile 7 in tablet A therefore finds
    // no application, which is what leaves pen 2 without a row.
    const QByteArray apps = Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                                 "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>");
    return Prefs(Tablet("A", Entry(1, Tip() + Eraser("0 0 300 700 1023 1023")) + Entry(7, Tip()) + Entry(0, Tip()))
                     + Tablet("B", "<E><ApplicationAssociated>0</ApplicationAssociated></E>")
                     + Tablet("C", Entry(0, Tip())),
                 apps);
}

QStringList Rows(const QComboBox* box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

void Choose(QComboBox* box, int row)
{
    box->setCurrentIndex(row);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user.
    // Without this line a slot connected to that signal would not run.
    emit box->activated(row);
}

QStringList Labels(const QObject* form)
{
    QStringList texts;
    // The same order as in Captions(): the two captions, the two values, the info text. The lists
    // are compared as wholes, so the two orders must stay in step.
    for (const char* name : {"LabelOP", "LabelIP", "LabelPX", "LabelPY", "LabelPt"})
        texts << Child<QLabel>(form, name)->text();
    return texts;
}

QStringList Captions(const TDrawClass& graph)
{
    const TCaptions c = graph.GetCaptions();
    return {c.OpacityCaption, c.ForceCaption, c.OpacityValue, c.ForceValue, c.Info};
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs rowRule() once for each row that rowRule_data() adds, pairing the two by name.
    void rowRule_data();
    void rowRule();
    void applicationRows();
    void tabletWithoutRows();
    void pasteFollowsTheTablet();
    void labelsFollowADrag();
};

void TestSelection::rowRule_data()
{
    QTest::addColumn<QList<int>>("penProfiles"); // ApplicationAssociated of each pen of tablet 0
    QTest::addColumn<QList<int>>("profiles");    // ApplicationNumber of each profile
    QTest::addColumn<QList<int>>("rowPens");     // pen index of each row
    QTest::newRow("one profile each") << QList<int>{0, 1} << QList<int>{0, 1} << QList<int>{0, 1};
    // Pen 0 wants profile 3, which is not listed, so row 0 belongs to pen 1: a row number is not a
    // pen index.
    QTest::newRow("profile missing") << QList<int>{3, 1} << QList<int>{0, 1} << QList<int>{1};
    // Rows follow the pens, not the profiles: pen 0 wants profile 1, which is listed twice, and
    // gives two rows; pen 1 wants profile 0 and gives one. Hence 0, 0, 1, where the order of the
    // profiles would give 0, 1, 0.
    QTest::newRow("profile twice") << QList<int>{1, 0} << QList<int>{1, 0, 1} << QList<int>{0, 0, 1};
    QTest::newRow("no profiles") << QList<int>{0} << QList<int>{} << QList<int>{};
}

void TestSelection::rowRule()
{
    QFETCH(QList<int>, penProfiles);
    QFETCH(QList<int>, profiles);
    QFETCH(QList<int>, rowPens);
    APen pens;
    for (int p : penProfiles) {
        Pen pen;
        pen.ApplicationAssociated = p;
        pen.ButtonName = QStringLiteral("Tip");
        pens << pen;
    }
    Pen other; // another tablet's pen never gives a row
    other.TabletIndex = 1;
    pens << other;
    AAppInfo apps;
    for (int n : profiles)
        apps << TAppInfo{n, QStringLiteral("P%1").arg(n)};
    QList<int> got;
    for (const TAppRow& row : ApplicationRows(pens, apps, 0)) {
        got << row.PenIndex;
        // The row's text is checked against the pen it names, so a row with the right index but
        // another profile's name fails too.
        QCOMPARE(row.Text, QStringLiteral("P%1 (Tip)").arg(pens.at(row.PenIndex).ApplicationAssociated));
    }
    QCOMPARE(got, rowPens);
}

void TestSelection::applicationRows()
{
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat", ThreeTablets());
    auto form = ShowForm();
    auto* apps = Child<QComboBox>(form.get(), "ComboBox");
    QCOMPARE(Rows(Child<QComboBox>(form.get(), "CBoxTablet")), (QStringList{"A", "B", "C"}));
    QCOMPARE(Rows(apps), (QStringList{"Paint (Tip)", "Paint (Eraser)", "All (Tip)"}));
    QCOMPARE(apps->currentIndex(), 0);

    // The second row is the eraser; the row after the pen without a profile shows its own pen.
    const QList<int> pens{0, 1, 3};
    // Row 0 is current at the start, so beginning with 1 makes each choice a real change. Row 2
    // must show pen 3: pen 2 has no row and is skipped.
    for (int row : {1, 2, 0}) {
        Choose(apps, row);
        QCOMPARE(form->GetDocument()->ShownPen(), pens[row]);
        QCOMPARE(form->GraphView()->ShownPen(), pens[row]);
    }
    Choose(apps, 1);
    const Pen eraser = form->GetDocument()->Pens().at(1);
    // Point 1 of the graph is the pen's P2, put through the graph's own scale with 1023 as the
    // full range, so no pixel positions have to be written down here.
    QCOMPARE(form->GraphView()->Graph()->GetPoint(1), QPoint(form->GraphView()->Graph()->ValueToX(1023, eraser.P2X),
                                                   form->GraphView()->Graph()->ValueToY(1023, eraser.P2Y)));
}

void TestSelection::tabletWithoutRows()
{
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat", ThreeTablets());
    auto form = ShowForm();
    auto* tablets = Child<QComboBox>(form.get(), "CBoxTablet");
    auto* apps = Child<QComboBox>(form.get(), "ComboBox");
    // Leaves pen 3 shown, so that the -1 below has to come from the change of tablet and not from
    // the starting state.
    Choose(apps, 2);
    Choose(tablets, 1);
    QCOMPARE(form->GetDocument()->ShownTablet(), 1);
    QCOMPARE(apps->count(), 0);
    QCOMPARE(form->GetDocument()->ShownPen(), -1);
    QCOMPARE(form->GraphView()->ShownPen(), -1);

    Choose(tablets, 2);
    QCOMPARE(Rows(apps), QStringList{"All (Tip)"});
    // Pen indexes run on through the tablets: A holds 0 to 3, B has none, so C's single pen is 4
    // although its row is 0.
    QCOMPARE(form->GetDocument()->ShownPen(), 4);

    // A load whose first tablet has no row leaves no index from the previous file behind.
    place.System("Wacom_Tablet.dat", Prefs(Tablet("Empty", "<E><ApplicationAssociated>0</ApplicationAssociated></E>")
                                           + Tablet("Full", Entry(0, Tip()))));
    // The file was replaced on disk; the reload has to drop pen 4, which was valid in the previous
    // file.
    Press(form, "BtReset");
    QCOMPARE(form->GetDocument()->ShownPen(), -1);
    QCOMPARE(form->GraphView()->ShownPen(), -1);
}

void TestSelection::pasteFollowsTheTablet()
{
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat", ThreeTablets());
    auto form = ShowForm();
    auto* paste = Child<QAction>(form.get(), "PMPaste");
    QVERIFY(!paste->isEnabled());
    paste->setEnabled(true); // as after a copy
    Choose(Child<QComboBox>(form.get(), "ComboBox"), 1);
    QVERIFY(paste->isEnabled());
    Choose(Child<QComboBox>(form.get(), "CBoxTablet"), 2);
    QVERIFY(!paste->isEnabled());
}

void TestSelection::labelsFollowADrag()
{
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat", Prefs(Tablet("Pad", Entry(0, Tip()))));
    auto form = ShowForm();
    QWidget* image = Child<QWidget>(form.get(), "Image");
    // Held across the reload further down, so the view has to keep the same graph object.
    TDrawClass& graph = *form->GraphView()->Graph();
    QCOMPARE(Labels(form.get()), (QStringList{"Opacity:", "Force:", "-", "-", "Info"}));

    const QPoint middle = graph.GetPoint(1);
    QTest::mouseMove(image, middle);
    QTest::mousePress(image, Qt::LeftButton, {}, middle);
    QVERIFY(graph.IsDragging());
    QStringList previous = Labels(form.get());
    // Both coordinates differ at each step (300, 320, 330 and 200, 180, 150), so both values must
    // change each time; a label that lagged one move behind would fail.
    for (const QPoint& to : {QPoint(300, 200), QPoint(320, 180), QPoint(330, 150)}) {
        QTest::mouseMove(image, to);
        const QStringList now = Labels(form.get());
        QCOMPARE(now, Captions(graph));
        QVERIFY(now[2].startsWith('~') && now[3].startsWith('~'));
        QVERIFY(now[2] != previous[2] && now[3] != previous[3]);
        previous = now;
    }
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(330, 150));
    QVERIFY(!graph.IsDragging());
    QCOMPARE(Labels(form.get()), Captions(graph));
    // The label sized to its text shows all of it.
    auto* value = Child<QLabel>(form.get(), "LabelPX");
    QVERIFY(value->width() >= value->sizeHint().width());

    // Without a tablet the graph is disabled and nothing is relayed. (The drag is discarded: the
    // reload asks first.)
    place.System("Wacom_Tablet.dat", "not a preference file");
    modals.ChoiceAnswer = 1;
    Press(form, "BtReset");
    QVERIFY(!image->isEnabled());
    // The same spot started a drag before. A disabled QWidget ignores mouse presses, so none
    // starts now and the labels keep their resting texts.
    QTest::mousePress(image, Qt::LeftButton, {}, middle);
    QVERIFY(!graph.IsDragging());
    QCOMPARE(Labels(form.get()), (QStringList{"Opacity:", "Force:", "-", "-", "Info"}));
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
