// The pressure tester, driven by tablet events made here for a stylus and its eraser: the values
// it shows, the marker on the graph's curve, the curve layer left exact when the marker moves and
// goes, and "follow the pen" switching the shown row to the tool end in use.
#include "graph_view.h"
#include "curve_points.h"
#include "image.h"
#include "pressure_bar.h"
#include "pen_document.h"
#include "pressure_model.h"
#include "pressure_pad.h"
#include "proposal_panel.h"
#include "hand_generator.h"
#include "curve_values.h"
#include "pressure_tester.h"
#include "ui_draw.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTabletEvent>
#include <QUndoStack>

#include <cmath>

using namespace ui_fixture;
using namespace fixture;

namespace {

// Tablet "Pad", two profiles; each a tip of resolution 2047 with a bent curve and an eraser of 1023.
QByteArray TwoProfiles()
{
    const QByteArray tip = Settings("TransducerTipButtonSettings", "Tip", "0 120 700 900 2047 2047", 1900, 30, 2047);
    const QByteArray eraser = Settings("TransducerEraserSettings", "Eraser", "0 0 300 700 1023 1023", 1000, 5, 1023);
    return Prefs(Tablet("Pad", Entry(0, tip + eraser) + Entry(1, tip + eraser)),
                 Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                      "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>"));
}

std::unique_ptr<QPointingDevice> Device(QPointingDevice::PointerType type, qint64 id)
{
    return std::make_unique<QPointingDevice>(
        type == QPointingDevice::PointerType::Eraser ? QStringLiteral("eraser") : QStringLiteral("stylus"), id,
        QInputDevice::DeviceType::Stylus, type, QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
        1, 2);
}

struct Tester {
    Place place;
    Modals modals;
    std::unique_ptr<TTabletForm> form;
    TPressureTester* tester = nullptr;
    TPressurePad* pad = nullptr;
    std::unique_ptr<QPointingDevice> stylusDevice = Device(QPointingDevice::PointerType::Pen, 101);
    std::unique_ptr<QPointingDevice> eraserDevice = Device(QPointingDevice::PointerType::Eraser, 102);
    QPointingDevice* stylus = stylusDevice.get();
    QPointingDevice* eraser = eraserDevice.get();

    Tester()
    {
        place.System("Wacom_Tablet.dat", TwoProfiles());
        form = ShowForm();
        Child<QAction>(form.get(), "PMTestPressure")->trigger();
        tester = Child<TPressureTester>(form.get(), "PressureTester");
        pad = Child<TPressurePad>(tester, "TesterPad");
    }
    void Send(QEvent::Type type, QPointingDevice* device, QPointF at, double pressure)
    {
        const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent event(type, device, at, pad->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           Qt::LeftButton, held);
        QApplication::sendEvent(pad, &event);
    }
    QString Text(const char* label) { return Child<QLabel>(tester, label)->text(); }
    TPenDocument& Doc() { return *form->GetDocument(); }
    // The strokes of a recording drawn on the pad, each pressed, moved and lifted.
    void Draw(const TPressureRecording& recording)
    {
        for (qsizetype i = 0; i < recording.Samples.size(); ++i) {
            const TPressureSample& s = recording.Samples[i];
            const bool first = i == 0 || recording.Samples[i - 1].Stroke != s.Stroke;
            const QPointF at(20 + (i % 50) * 6, 20 + (s.Stroke % 8) * 25);
            QPointingDevice* device = s.Eraser ? eraser : stylus;
            Send(first ? QEvent::TabletPress : QEvent::TabletMove, device, at, s.Pressure);
            if (i + 1 == recording.Samples.size() || recording.Samples[i + 1].Stroke != s.Stroke)
                Send(QEvent::TabletRelease, device, at, 0);
        }
    }
    // A made-up hand's strokes, drawn through the shown pen's curve as the driver has it.
    TPressureRecording Hand(int strokes = 12)
    {
        THand hand;
        hand.Strokes = strokes;
        hand.SamplesPerStroke = 40;
        return RecordHand(hand, Doc().SavedPens().at(Doc().ShownPen()));
    }
    std::array<int32_t, 8> Proposed()
    {
        auto* table = Child<QTableWidget>(tester, "ProposalTable");
        std::array<int32_t, 8> values{};
        for (int r = 0; r < 8; ++r)
            values[size_t(r)] = table->item(r, 1)->text().toInt();
        return values;
    }
    void Click(const char* name) { Child<QAbstractButton>(tester, name)->click(); }
    TPressureBar* Bar() { return Child<TPressureBar>(tester, "TesterBar"); }
    TDrawClass& Graph() { return *form->GraphView()->Graph(); }
    QImage Picture() { return Child<TImage>(form.get(), "Image")->Picture(); }
    // What SelectPen draws for the shown pen, marks aside.
    QImage Drawn()
    {
        const int32_t marker = Graph().GetPressureMarker();
        Graph().SetPressureMarker(-1);
        form->GraphView()->Redraw();
        const QImage picture = Picture();
        Graph().SetPressureMarker(marker);
        return picture;
    }
    // Where the marker must be for output value on the shown pen's curve: on the row of the force
    // that gives it (output runs along the graph, force up).
    QPoint OnCurve(int value)
    {
        const Pen pen = (*form->GraphView()->DrawnPen());
        const int force = int(std::lround(TPressureModel(pen).ShownForce(value)));
        return CurvePointAtRow(Graph().GetPoint(0), Graph().GetPoint(1), Graph().GetPoint(2),
                               Graph().ValueToY(pen.PressureResolution, force));
    }
    // Ink in one column of the pad, rows top..bottom: how many pixels and the darkest.
    std::pair<int, int> Ink(int x, int top, int bottom)
    {
        int count = 0, darkest = 255;
        for (int y = top; y <= bottom; ++y) {
            const int grey = qGray(pad->Drawing().pixel(x, y));
            count += grey < 250;
            darkest = std::min(darkest, grey);
        }
        return {count, darkest};
    }
};

} // namespace

class TestPressureTester : public QObject {
    Q_OBJECT
private slots:
    void strokeShowsPressureAndMarker();
    void strokeWidthAndOpacityFollowPressure();
    void mouseDrawsAtFullPressure();
    void followThePen_data();
    void followThePen();
    void closingTakesTheMarkerAway();
    void proposalPanel();
    void proposalPanelSaysWhy();
    void recordSaveAndPropose();
    void mouseRecordsNothingAndSaysWhy();
    void openRecording_data();
    void openRecording();
    void useLighterFirmerAreUndoSteps();
    void asEditedFeel();
};

void TestPressureTester::strokeShowsPressureAndMarker()
{
    Tester t;
    QVERIFY(t.tester->isVisible());
    QVERIFY(!t.tester->isModal());
    QVERIFY(t.Text("TesterNote").contains(QStringLiteral("last applied")));
    QVERIFY(t.Text("TesterNote").contains(QStringLiteral("after Apply")));
    QCOMPARE(t.Text("TesterRow"), QStringLiteral("Shown: All (Tip)"));
    const QImage clean = t.Picture();
    QCOMPARE(clean, t.Drawn());

    struct Step {
        QEvent::Type type;
        double pressure;
        QString shown;
        int value, peak;
    };
    // Resolution 2047: 0.25 gives 511.75, 0.5 gives 1023.5 (ties to even: 1024).
    const Step steps[] = {
        {QEvent::TabletPress, 0.25, QStringLiteral("512 of 2047"), 512, 512},
        {QEvent::TabletMove, 0.8, QStringLiteral("1638 of 2047"), 1638, 1638},
        {QEvent::TabletMove, 0.5, QStringLiteral("1024 of 2047"), 1024, 1638},
        {QEvent::TabletMove, 0.02, QStringLiteral("41 of 2047"), 41, 1638},
    };
    int x = 20;
    for (const Step& s : steps) {
        t.Send(s.type, t.stylus, QPointF(x += 30, 100), s.pressure);
        QCOMPARE(t.Text("TesterTool"), QStringLiteral("Tip"));
        QCOMPARE(t.Text("TesterPressure"), s.shown);
        QCOMPARE(t.Bar()->Value(), s.value);
        QCOMPARE(t.Bar()->Maximum(), 2047);
        QCOMPARE(t.Bar()->Peak(), s.peak);
        QCOMPARE(t.Text("TesterPeak"), QString::number(s.peak));
        QCOMPARE(t.Graph().GetPressureMarker(), s.value);
        QCOMPARE(t.Graph().GetPressureMarkerPoint(), std::optional<QPoint>(t.OnCurve(s.value)));
        // On the curve's sloping part (it starts at output 120) the marker stands in the value's column.
        if (s.value >= 120)
            QVERIFY(std::abs(t.OnCurve(s.value).x() - t.Graph().ValueToX(2047, s.value)) <= 1);
        QVERIFY(t.Picture() != clean);
        // Taken away, the marker leaves exactly what SelectPen draws.
        QCOMPARE(t.Drawn(), clean);
    }

    t.Send(QEvent::TabletRelease, t.stylus, QPointF(x, 100), 0);
    QCOMPARE(t.Graph().GetPressureMarker(), -1);
    QCOMPARE(t.Graph().GetPressureMarkerPoint(), std::nullopt);
    QCOMPARE(t.Picture(), clean);
    QCOMPARE(t.Bar()->Value(), 0);
    QCOMPARE(t.Bar()->Peak(), 1638); // the stroke's peak stays until the next one
    // Moves after the release are hovering: nothing is drawn or shown.
    t.Send(QEvent::TabletMove, t.stylus, QPointF(300, 150), 0.9);
    QCOMPARE(t.Graph().GetPressureMarker(), -1);
    QCOMPARE(t.Picture(), clean);
    // The next stroke starts its own peak.
    t.Send(QEvent::TabletPress, t.stylus, QPointF(30, 180), 0.1);
    QCOMPARE(t.Bar()->Peak(), 205);
    t.Send(QEvent::TabletRelease, t.stylus, QPointF(30, 180), 0);
    QCOMPARE(t.Picture(), clean);
}

void TestPressureTester::strokeWidthAndOpacityFollowPressure()
{
    Tester t;
    for (auto [y, pressure] : {std::pair{60, 0.1}, std::pair{160, 0.9}}) {
        t.Send(QEvent::TabletPress, t.stylus, QPointF(40, y), pressure);
        t.Send(QEvent::TabletMove, t.stylus, QPointF(200, y), pressure);
        t.Send(QEvent::TabletRelease, t.stylus, QPointF(200, y), 0);
    }
    const auto [lightCount, lightDarkest] = t.Ink(120, 20, 100);
    const auto [heavyCount, heavyDarkest] = t.Ink(120, 120, 200);
    QVERIFY2(lightCount > 0, "a light stroke still shows");
    QVERIFY2(heavyCount > lightCount * 3, qPrintable(QStringLiteral("%1 vs %2").arg(heavyCount).arg(lightCount)));
    QVERIFY(heavyDarkest < lightDarkest - 100);

    Child<QPushButton>(t.tester, "TesterClear")->click();
    QCOMPARE(t.Ink(120, 0, t.pad->height() - 1).first, 0);
    QCOMPARE(t.Text("TesterPeak"), QStringLiteral("-"));
}

void TestPressureTester::mouseDrawsAtFullPressure()
{
    Tester t;
    const QImage clean = t.Picture();
    QTest::mousePress(t.pad, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(t.Text("TesterTool"), QStringLiteral("Mouse (full pressure)"));
    QCOMPARE(t.Text("TesterPressure"), QStringLiteral("2047 of 2047"));
    // The full range comes from the upper threshold (1900) on: there the marker stands.
    QCOMPARE(t.Graph().GetPressureMarkerPoint(), std::optional<QPoint>(t.OnCurve(2047)));
    QCOMPARE(t.OnCurve(2047).y(), t.Graph().ValueToY(2047, 1900));
    QTest::mouseMove(t.pad, QPoint(120, 60));
    QCOMPARE(t.Bar()->Value(), 2047);
    QTest::mouseRelease(t.pad, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
    QVERIFY(t.Ink(80, 30, 80).first > 0);
    QCOMPARE(t.Picture(), clean);
}

void TestPressureTester::followThePen_data()
{
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("startRow"); // in the application list
    QTest::addColumn<QString>("afterEraser");
    QTest::addColumn<QString>("afterTip");
    QTest::newRow("off: the row stays") << false << 0 << "All (Tip)" << "All (Tip)";
    QTest::newRow("on, first profile") << true << 0 << "All (Eraser)" << "All (Tip)";
    QTest::newRow("on, second profile") << true << 2 << "Paint (Eraser)" << "Paint (Tip)";
    QTest::newRow("on, from an eraser row") << true << 3 << "Paint (Eraser)" << "Paint (Tip)";
}

void TestPressureTester::followThePen()
{
    QFETCH(bool, follow);
    QFETCH(int, startRow);
    QFETCH(QString, afterEraser);
    QFETCH(QString, afterTip);
    Tester t;
    auto* list = Child<QComboBox>(t.form.get(), "ComboBox");
    list->setCurrentIndex(startRow);
    emit list->activated(startRow);
    Child<QCheckBox>(t.tester, "TesterFollow")->setChecked(follow);

    t.Send(QEvent::TabletPress, t.eraser, QPointF(40, 40), 0.5);
    QCOMPARE(t.Text("TesterTool"), QStringLiteral("Eraser"));
    QCOMPARE(list->currentText(), afterEraser);
    QCOMPARE(t.form->GetDocument()->ShownRowText(), afterEraser);
    QCOMPARE(t.Text("TesterRow"), QStringLiteral("Shown: ") + afterEraser);
    // In the units of the pen now shown, the marker on its curve.
    const int res = t.form->GetDocument()->Pens().at(t.form->GetDocument()->ShownPen()).PressureResolution;
    const int value = int(std::nearbyint(0.5 * res));
    QCOMPARE(t.Text("TesterPressure"), QStringLiteral("%1 of %2").arg(value).arg(res));
    QCOMPARE(t.Graph().GetPressureMarkerPoint(), std::optional<QPoint>(t.OnCurve(value)));
    t.Send(QEvent::TabletRelease, t.eraser, QPointF(40, 40), 0);
    QCOMPARE(t.Picture(), t.Drawn());

    t.Send(QEvent::TabletPress, t.stylus, QPointF(40, 40), 0.5);
    QCOMPARE(t.Text("TesterTool"), QStringLiteral("Tip"));
    QCOMPARE(list->currentText(), afterTip);
    t.Send(QEvent::TabletRelease, t.stylus, QPointF(40, 40), 0);
    QCOMPARE(t.Picture(), t.Drawn());
    // Switching rows is no edit.
    QVERIFY(!t.form->isWindowModified());
    QCOMPARE(t.form->GetDocument()->UndoStack()->count(), 0);
}

void TestPressureTester::closingTakesTheMarkerAway()
{
    Tester t;
    const QImage clean = t.Picture();
    t.Send(QEvent::TabletPress, t.stylus, QPointF(40, 40), 0.7);
    QVERIFY(t.Picture() != clean);
    t.tester->close();
    QCOMPARE(t.Picture(), clean);
    QCOMPARE(t.Graph().GetPressureMarker(), -1);
    // Opened again, it is the same window.
    Child<QAction>(t.form.get(), "PMTestPressure")->trigger();
    QVERIFY(t.tester->isVisible());
    QCOMPARE(t.form->findChildren<TPressureTester*>().size(), 1);
    // Closing the main window, pen down, with the history open too, takes both along.
    t.Send(QEvent::TabletPress, t.stylus, QPointF(40, 40), 0.7);
    Child<QAction>(t.form.get(), "MenuMHistory")->trigger();
    QVERIFY(t.form->close());
    QVERIFY(!t.tester->isVisible());
    t.form.reset();
}

namespace {
Pen SoftPen(int32_t res)
{
    Pen pen;
    pen.ButtonName = QStringLiteral("Tip");
    pen.PressureResolution = res;
    pen.P2X = res * 7 / 10;
    pen.P2Y = res * 3 / 10;
    pen.P3X = pen.P3Y = pen.UpperPressureThreshold = res;
    return pen;
}

std::array<int32_t, 8> CurveOf(const Pen& pen)
{
    std::array<int32_t, 8> values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = pen.*CurveFields[i].Member;
    return values;
}

std::array<int32_t, 8> Column(TProposalPanel& panel, int column)
{
    auto* table = Child<QTableWidget>(&panel, "ProposalTable");
    std::array<int32_t, 8> values{};
    for (int r = 0; r < 8; ++r)
        values[size_t(r)] = table->item(r, column)->text().toInt();
    return values;
}
} // namespace

void TestPressureTester::proposalPanel()
{
    const Pen shown = SoftPen(2047);
    const auto fit = FitCurve(RecordHand(THand{}, shown), false, 2047);
    TCurveProposal expected = std::get<TCurveProposal>(fit);
    TProposalPanel panel;
    QSignalSpy use(&panel, &TProposalPanel::UseCurve);
    QSignalSpy drawn(&panel, &TProposalPanel::ProposalChanged);
    auto* useButton = Child<QPushButton>(&panel, "ProposalUse");
    QVERIFY(!useButton->isEnabled());
    panel.SetShownPen(shown);
    panel.SetFit(fit);
    QVERIFY(Column(panel, 0) == CurveOf(shown));
    QVERIFY(Column(panel, 1) == expected.Values());
    QCOMPARE(drawn.size(), 1);
    QVERIFY(CurveOf(drawn.last().at(0).value<std::optional<Pen>>().value()) == expected.Values());
    QVERIFY(Child<QLabel>(&panel, "ProposalSummary")->text().startsWith(
        QStringLiteral("Your strokes begin at %1 % of the full force").arg(std::lround(expected.Hand().Onset * 100))));
    QVERIFY(Child<QLabel>(&panel, "ProposalNote")->text().isEmpty());

    // Not yet the pen's curve: a step moves only the proposal.
    Child<QPushButton>(&panel, "ProposalLighter")->click();
    expected.Lighter();
    QVERIFY(Column(panel, 1) == expected.Values());
    QCOMPARE(drawn.size(), 2);
    QCOMPARE(use.size(), 0);
    useButton->click();
    QCOMPARE(use.size(), 1);
    const Pen used = use.last().at(0).value<Pen>();
    QVERIFY(CurveOf(used) == expected.Values());
    QCOMPARE(used.ButtonName, shown.ButtonName);

    // Once it is the pen's curve, each step asks for the pen to take it too.
    panel.SetShownPen(used);
    QVERIFY(!useButton->isEnabled());
    Child<QPushButton>(&panel, "ProposalFirmer")->click();
    expected.Firmer();
    QCOMPARE(use.size(), 2);
    QVERIFY(CurveOf(use.last().at(0).value<Pen>()) == expected.Values());
    QVERIFY(useButton->isEnabled()); // the shown pen has not taken it yet
}

void TestPressureTester::proposalPanelSaysWhy()
{
    TProposalPanel panel;
    panel.SetShownPen(SoftPen(1023));
    // Recorded through a curve that gives nothing below 30 % of the force: the onsets are hidden.
    Pen cut = SoftPen(1023);
    cut.P1Y = cut.LowerPressureThreshold = 300;
    panel.SetFit(FitCurve(RecordHand(THand{}, cut), false, 1023));
    QVERIFY(panel.HasProposal());
    QCOMPARE(Child<QLabel>(&panel, "ProposalNote")->text(),
             QStringLiteral("Apply the Linear shape and record again for a sharper fit."));
    panel.SetFit(QStringLiteral("the recording holds no tip samples"));
    QVERIFY(!panel.HasProposal());
    QCOMPARE(Child<QLabel>(&panel, "ProposalNote")->text(),
             QStringLiteral("No curve can be proposed: the recording holds no tip samples."));
    QCOMPARE(Column(panel, 1)[0], 0);
    QVERIFY(!Child<QPushButton>(&panel, "ProposalLighter")->isEnabled());
}

void TestPressureTester::recordSaveAndPropose()
{
    Tester t;
    const TPressureRecording hand = t.Hand();
    t.Click("TesterRecord");
    t.Draw(hand);
    // Neither the mouse nor the other tool end, whose curve is another, goes into the recording.
    QTest::mousePress(t.pad, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(t.pad, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    t.Send(QEvent::TabletPress, t.eraser, QPointF(30, 30), 0.5);
    t.Send(QEvent::TabletRelease, t.eraser, QPointF(30, 30), 0);
    t.Click("TesterRecord");
    QCOMPARE(t.Text("TesterRecorded"), QStringLiteral("Strokes recorded: 12"));
    // A recording ends when the file is read again: its curve may have changed.
    t.Click("TesterRecord");
    QVERIFY(Child<QAbstractButton>(t.tester, "TesterRecord")->isChecked());
    QCOMPARE(t.Doc().Load(t.Doc().FileName()), TPenDocument::TLoad::Loaded);
    QVERIFY(!Child<QAbstractButton>(t.tester, "TesterRecord")->isChecked());
    t.Click("TesterRecord");
    t.Draw(hand);
    t.Click("TesterRecord");

    t.modals.SaveAnswer = t.place.Other("hand.stylarix-recording", {});
    QFile::remove(*t.modals.SaveAnswer);
    t.Click("TesterSaveRecording");
    QCOMPARE(t.modals.SaveDialogs, 1);
    const auto bytes = ReadRecordingBytes(*t.modals.SaveAnswer);
    QVERIFY(std::holds_alternative<QByteArray>(bytes));
    const auto read = ReadRecording(std::get<QByteArray>(bytes));
    QVERIFY(std::holds_alternative<TPressureRecording>(read));
    const TPressureRecording& saved = std::get<TPressureRecording>(read);
    QCOMPARE(saved.Samples.size(), hand.Samples.size());
    QVERIFY(saved.AppliedPen().P2X == hand.AppliedPen().P2X && saved.Resolution == 2047);
    for (qsizetype i = 0; i < saved.Samples.size(); ++i)
        QVERIFY(saved.Samples[i].Pressure == hand.Samples[i].Pressure && !saved.Samples[i].Eraser);

    // What the window proposes is what fit makes of the saved file, and the graph draws it.
    const auto fitted = FitCurve(saved, false, 2047);
    QVERIFY(std::holds_alternative<TCurveProposal>(fitted));
    QVERIFY(t.Proposed() == std::get<TCurveProposal>(fitted).Values());
    QVERIFY(t.Proposed() == std::get<TCurveProposal>(FitCurve(hand, false, 2047)).Values());
    QVERIFY(CurveOf(t.Graph().GetProposalPen().value()) == t.Proposed());
    // Nothing was written or changed by it.
    QVERIFY(!t.Doc().IsModified());
    t.tester->close();
    QCOMPARE(t.Graph().GetProposalPen(), std::nullopt);
}

void TestPressureTester::mouseRecordsNothingAndSaysWhy()
{
    Tester t;
    t.Click("TesterRecord");
    QTest::mousePress(t.pad, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(t.pad, QPoint(120, 60));
    QTest::mouseRelease(t.pad, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
    t.Click("TesterRecord");
    QCOMPARE(t.Text("TesterRecorded"), QStringLiteral("Strokes drawn with a mouse have no pressure; draw with the pen"));
    QVERIFY(!Child<QAbstractButton>(t.tester, "TesterSaveRecording")->isEnabled());
    QCOMPARE(t.Graph().GetProposalPen(), std::nullopt);
}

void TestPressureTester::openRecording_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: a recording of a made-up hand; "-": no file chosen; "/": a folder
    QTest::addColumn<QString>("refused");  // what the message says after the path; empty: read
    QTest::newRow("a recording") << QByteArray() << QString();
    QTest::newRow("cancelled") << QByteArray("-") << QString();
    QTest::newRow("not a recording") << QByteArray("<?xml version=\"1.0\"?><root/>") << QStringLiteral("Unable to open");
    QTest::newRow("a folder") << QByteArray("/") << QStringLiteral("Unable to open");
}

void TestPressureTester::openRecording()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, refused);
    Tester t;
    // A recording made here first: what the window proposes until another is read.
    const TPressureRecording made = t.Hand(6);
    t.Click("TesterRecord");
    t.Draw(made);
    t.Click("TesterRecord");
    const std::array<int32_t, 8> before = t.Proposed();

    THand other;
    other.Strokes = 9;
    other.SamplesPerStroke = 40;
    other.Seed = 7;
    other.Typical = 0.6;
    other.Peak = 0.9;
    const TPressureRecording saved = RecordHand(other, t.Doc().SavedPens().at(t.Doc().ShownPen()));
    const QString path = t.place.Other("hand.stylarix-recording", file.isEmpty() ? RecordingFileText(saved) : file);
    if (file != "-")
        t.modals.OpenAnswer = file == "/" ? t.place.Root() : path;
    t.Click("TesterOpenRecording");
    QCOMPARE(t.modals.OpenDialogs, 1);
    if (file == "-" || !refused.isEmpty()) {
        QVERIFY(t.Proposed() == before);
        QCOMPARE(t.modals.Plain.size(), refused.isEmpty() ? 0 : 1);
        if (!refused.isEmpty())
            QVERIFY(t.modals.Plain.first().startsWith(refused));
        return;
    }
    // The proposal is what fit makes of the file, drawn on the graph; nothing is changed by it.
    const auto fitted = FitCurve(saved, false, 2047);
    QVERIFY(std::holds_alternative<TCurveProposal>(fitted));
    QVERIFY(t.Proposed() == std::get<TCurveProposal>(fitted).Values());
    QVERIFY(t.Proposed() != before);
    QVERIFY(CurveOf(t.Graph().GetProposalPen().value()) == t.Proposed());
    QCOMPARE(t.Text("TesterRecorded"), QStringLiteral("Strokes read from %1: 9").arg(QDir::toNativeSeparators(path)));
    QVERIFY(!Child<QAbstractButton>(t.tester, "TesterSaveRecording")->isEnabled());
    QVERIFY(!t.Doc().IsModified());
    // A new recording takes its place.
    t.Click("TesterRecord");
    t.Draw(made);
    t.Click("TesterRecord");
    QVERIFY(t.Proposed() == before);
}

void TestPressureTester::useLighterFirmerAreUndoSteps()
{
    Tester t;
    t.Click("TesterRecord");
    t.Draw(t.Hand());
    t.Click("TesterRecord");
    const std::array<int32_t, 8> proposed = t.Proposed();
    QUndoStack* undo = t.Doc().UndoStack();
    const int before = undo->count();
    const Pen original = *t.Doc().ShownPenValues();

    t.Click("ProposalUse");
    QCOMPARE(undo->count(), before + 1);
    QVERIFY(CurveOf(*t.Doc().ShownPenValues()) == proposed);
    QVERIFY(CurveOf((*t.form->GraphView()->DrawnPen())) == proposed);
    QVERIFY(t.Doc().IsModified());
    QVERIFY(t.Doc().SavedPens().at(t.Doc().ShownPen()).P2X == original.P2X); // nothing written
    t.Click("ProposalLighter");
    QCOMPARE(undo->count(), before + 2);
    const int32_t lighter = t.Doc().ShownPenValues()->P2X;
    QVERIFY(lighter > proposed[2]);
    t.Click("ProposalFirmer");
    t.Click("ProposalFirmer");
    QCOMPARE(undo->count(), before + 4);
    QVERIFY(t.Doc().ShownPenValues()->P2X < proposed[2]);
    undo->undo();
    undo->undo();
    QCOMPARE(t.Doc().ShownPenValues()->P2X, lighter);
    undo->undo();
    undo->undo();
    QVERIFY(CurveOf(*t.Doc().ShownPenValues()) == CurveOf(original));
}

void TestPressureTester::asEditedFeel()
{
    Tester t;
    const Pen applied = t.Doc().SavedPens().at(t.Doc().ShownPen());
    Pen edited = applied;
    edited.P1X = 0;
    edited.P1Y = 0;
    edited.P2X = 1500;
    edited.P2Y = 500;
    QVERIFY(t.Doc().SetCurve(t.Doc().ShownPen(), edited, QStringLiteral("edit")));
    t.Send(QEvent::TabletPress, t.stylus, QPointF(40, 80), 0.5);
    t.Send(QEvent::TabletMove, t.stylus, QPointF(200, 80), 0.5);
    const QImage asApplied = t.pad->Drawing();
    QCOMPARE(t.Text("TesterPressure"), QStringLiteral("1024 of 2047"));

    // The same stroke drawn again, and the next value shown, as the edited curve would deliver them.
    t.Click("TesterAsEdited");
    QVERIFY(t.pad->Drawing() != asApplied);
    const int32_t felt = int32_t(std::lround(TCurveSwap(applied, edited).Edited(0.5) * 2047));
    const TPressureModel back(applied), forward(edited);
    QVERIFY(std::abs(felt - forward.OutputValue(back.Force(1024).Estimate())) <= 1);
    QVERIFY(std::abs(felt - 1024) > 100); // the edited curve is far lighter
    // The pen is still down: what it presses is shown the new way at once, and so is each move.
    QCOMPARE(t.Text("TesterPressure"), QStringLiteral("%1 of 2047").arg(felt));
    QCOMPARE(t.Graph().GetPressureMarker(), felt);
    t.Send(QEvent::TabletMove, t.stylus, QPointF(250, 80), 0.5);
    QCOMPARE(t.Text("TesterPressure"), QStringLiteral("%1 of 2047").arg(felt));
    QCOMPARE(t.Bar()->Value(), felt);
    QCOMPARE(t.Graph().GetPressureMarker(), felt);
    // On the edited curve the marker stands at the force the hand used.
    const int force = int(std::lround(back.Force(1024).Estimate()));
    QVERIFY(std::abs(t.Graph().GetPressureMarkerPoint()->y() - t.Graph().ValueToY(2047, force)) <= 1);

    // An edit is felt at once; back to "as applied" the pad is as it was drawn.
    t.Send(QEvent::TabletRelease, t.stylus, QPointF(250, 80), 0);
    t.Click("TesterAsApplied");
    t.Click("TesterAsEdited");
    const QImage before = t.pad->Drawing();
    t.Doc().UndoStack()->undo();
    QVERIFY(t.pad->Drawing() != before);
    t.Click("TesterAsApplied");
    t.Send(QEvent::TabletPress, t.stylus, QPointF(40, 80), 0.5);
    QCOMPARE(t.Text("TesterPressure"), QStringLiteral("1024 of 2047"));
}

QTEST_MAIN(TestPressureTester)
#include "tst_pressure_tester.moc"
