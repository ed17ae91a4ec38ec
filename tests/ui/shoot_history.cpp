// Pictures of the pressure tester and the backup history for the README, taken from the screen:
// shoot_history <output.png> tester|proposal|tester-window|history. Run it under a display (Xvfb) with APPDATA
// pointing at a folder that holds a driver file.
//   tester:  the main window and the tester beside it, in the middle of a stroke made of tablet
//            events, the marker on the graph's curve
//   proposal: the same after a recording of a made-up hand's strokes: the proposed curve beside
//            the shown one and the values now and proposed
//   tester-window: the tester alone after a recording, at the size and place it takes itself
//   history: the main window and the history beside it, a backup chosen: its curve beside the
//            current one and the values then and now
#include "shoot_support.h"
#include "app_start.h"
#include "application.h"
#include "backup_history.h"
#include "data_class.h"
#include "data_class_xml.h"
#include "form_tablet.h"
#include "hand_generator.h"
#include "pen_document.h"
#include "system_files.h"

#include <QAbstractButton>
#include <QDir>
#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>
#include <QTreeView>
#include <QWindow>

#include <cmath>
#include <cstdio>

namespace {

// Three earlier states of the driver's file, a day apart, each with the shown tip bent otherwise.
void MakeBackups(const QString& file)
{
    QDir().mkpath(BackupFolder());
    const QDateTime last(QDate(2026, 12, 14), QTime(18, 42, 7));
    const int bends[][2] = {{55, 30}, {35, 62}, {60, 45}}; // middle point, % of the resolution
    for (int i = 0; i < 3; ++i) {
        TXMLHandler handler(file);
        APen pens = handler.GetPens();
        for (Pen& pen : pens) {
            pen.P2X = pen.PressureResolution * bends[i][0] / 100;
            pen.P2Y = pen.PressureResolution * bends[i][1] / 100;
        }
        handler.SetPens(pens);
        const QString name = TimestampedBackupName(last.addDays(-i).addSecs(-3600 * i));
        handler.SaveToFile(name);
        RecordBackup(name, file);
    }
}

void Stroke(QWidget* pad, double upTo)
{
    QPointingDevice stylus(QStringLiteral("stylus"), 1, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    auto send = [&](QEvent::Type type, QPointF at, double pressure) {
        QTabletEvent e(type, &stylus, at, pad->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::LeftButton,
                       Qt::LeftButton);
        QCoreApplication::sendEvent(pad, &e);
    };
    // A wave across the pad, pressing harder towards its end, and a light first stroke above it.
    const int steps = 160;
    for (int pass = 0; pass < 2; ++pass) {
        const double top = pass == 0 ? 0.28 : 0.62, most = pass == 0 ? 0.35 : upTo;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const QPointF at(20 + t * (pad->width() - 40), pad->height() * top + std::sin(t * 9.0) * 22);
            const double pressure = 0.05 + (most - 0.05) * t;
            send(i == 0 ? QEvent::TabletPress : QEvent::TabletMove, at, pressure);
        }
        if (pass == 0)
            send(QEvent::TabletRelease, QPointF(pad->width() - 20, pad->height() * top), 0);
    }
    // The pen stays down for the picture.
}

// A made-up hand's strokes, received through the shown pen's curve as the driver has it, drawn
// on the pad while the tester records them.
void RecordedStrokes(QWidget* tester, const TPenDocument& doc)
{
    QWidget* pad = tester->findChild<QWidget*>(QStringLiteral("TesterPad"));
    auto* record = tester->findChild<QAbstractButton*>(QStringLiteral("TesterRecord"));
    THand hand;
    hand.Strokes = 10;
    hand.SamplesPerStroke = 60;
    const TPressureRecording recording = RecordHand(hand, doc.SavedPens().at(doc.ShownPen()));
    QPointingDevice stylus(QStringLiteral("stylus"), 1, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    record->click();
    const auto& samples = recording.Samples;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const TPressureSample& s = samples[i];
        const bool first = i == 0 || samples[i - 1].Stroke != s.Stroke;
        const bool last = i + 1 == samples.size() || samples[i + 1].Stroke != s.Stroke;
        const double t = double(i % hand.SamplesPerStroke) / (hand.SamplesPerStroke - 1);
        const QPointF at(20 + t * (pad->width() - 40), 18 + (pad->height() - 36) * (s.Stroke + 0.5) / hand.Strokes);
        for (QEvent::Type type : {first ? QEvent::TabletPress : QEvent::TabletMove, QEvent::TabletRelease}) {
            if (type == QEvent::TabletRelease && !last)
                break;
            QTabletEvent e(type, &stylus, at, pad->mapToGlobal(at), s.Pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
            QCoreApplication::sendEvent(pad, &e);
        }
    }
    record->click();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> tester|proposal|tester-window|history\n", argv[0]);
        return 2;
    }
    const QByteArray what = argv[2];
    DisableToolkitScaling();
    TApplication app(argc, argv);
    if (what == "history")
        MakeBackups(SystemFileName(0));
    const auto windows = StartStylarix();
    TTabletForm& form = *windows->TabletForm;
    form.show();
    WaitUntilShown(form);
    form.move(8, 8);

    QWidget* tool = nullptr;
    const bool alone = what == "tester-window";
    const bool tester = what == "tester" || what == "proposal" || alone;
    if (tester) {
        form.findChild<QAction*>(QStringLiteral("PMTestPressure"))->trigger();
        tool = form.findChild<QWidget*>(QStringLiteral("PressureTester"));
    } else {
        form.findChild<QAction*>(QStringLiteral("MenuMHistory"))->trigger();
        tool = form.findChild<QWidget*>(QStringLiteral("BackupHistory"));
    }
    if (!alone) {
        tool->resize(tester ? 470 : 480, tester ? 780 : form.frameGeometry().height() - 30);
        tool->move(form.frameGeometry().right() + 8, form.geometry().top());
    }
    WaitUntilShown(*tool);
    if (what == "tester") {
        Stroke(tool->findChild<QWidget*>(QStringLiteral("TesterPad")), 0.72);
    } else if (what == "proposal" || alone) {
        RecordedStrokes(tool, *form.GetDocument());
    } else {
        auto* list = tool->findChild<QTreeView*>(QStringLiteral("HistoryList"));
        list->setCurrentIndex(list->model()->index(1, 0));
    }
    WaitUntilShown(*tool);
    const QRect area = alone ? tool->frameGeometry() : form.frameGeometry().united(tool->frameGeometry());
    if (!Screen(area).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "no picture written to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
