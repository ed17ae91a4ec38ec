// Pictures of "This desktop's tablets" for the README, taken from the screen as the window system
// shows them: shoot_desktop <output.png> choose|window|difference. Run it under a display (Xvfb)
// with a driver file in APPDATA and a GNOME stylus in the settings GIO reads (shoot_desktop.sh).
//   choose:     the file choice, the desktop's tablets beside the driver file
//   window:     the main window with the GNOME stylus loaded: its curve, and the note on thresholds
//   difference: the question before Apply when GNOME's nearest curve is more than 1 % away
#include "shoot_support.h"
#include "app_start.h"
#include "application.h"
#include "form_choose_conf.h"
#include "form_tablet.h"
#include "modal_seam.h"
#include "pen_document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

// Chooses the desktop's tablets in the file choice, and takes the picture asked for.
class Shooter : public TModalSeam {
public:
    Shooter(QString out, QByteArray what) : Out(std::move(out)), What(std::move(what)) {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    int RunDialog(QDialog& dialog) override
    {
        if (What == "choose") {
            dialog.show();
            WaitUntilShown(dialog);
            Saved = Screen(dialog.frameGeometry()).save(Out);
            dialog.hide();
        }
        return TFormChoose::Desktop;
    }
    int AskChoice(QWidget* parent, const QString& text, const QString& caption, const QStringList& buttons,
                  int defaultButton, int escapeButton) override
    {
        if (What != "difference")
            return escapeButton;
        // The real question, pictured once it is on the screen, then cancelled: nothing is written.
        QTimer::singleShot(0, [this] {
            QWidget* box = nullptr;
            for (int i = 0; i < 100 && !box; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                box = QApplication::activeModalWidget();
            }
            if (!box)
                return;
            WaitUntilShown(*box);
            Saved = Screen(box->frameGeometry()).save(Out);
            box->close();
        });
        return TModalSeam::AskChoice(parent, text, caption, buttons, defaultButton, escapeButton);
    }
    QString Out;
    QByteArray What;
    bool Saved = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> choose|window|difference\n", argv[0]);
        return 2;
    }
    DisableToolkitScaling();
    TApplication app(argc, argv);
    Shooter shooter(QString::fromLocal8Bit(argv[1]), argv[2]);
    SetModalSeam(&shooter);
    const auto windows = StartStylarix();
    windows->CompleteStart();
    TTabletForm& form = *windows->TabletForm;
    form.show();
    WaitUntilShown(form);
    TPenDocument& doc = *form.GetDocument();
    if (!doc.IsDirect()) {
        std::fprintf(stderr, "the desktop's tablets were not loaded\n");
        return 1;
    }
    if (shooter.What == "window") {
        shooter.Saved = Screen(form.frameGeometry()).save(shooter.Out);
    } else if (shooter.What == "difference") {
        // A curve with thresholds, as a fit to a light hand gives it: GNOME can only come near.
        Pen pen = *doc.ShownPenValues();
        const int32_t res = pen.PressureResolution;
        pen.LowerPressureThreshold = pen.P1Y = res / 20;
        pen.UpperPressureThreshold = pen.P3Y = res * 8 / 10;
        pen.P2X = res / 3;
        pen.P2Y = res / 2;
        doc.SetCurve(doc.ShownPen(), pen, QStringLiteral("fit"));
        WaitUntilShown(form, 500);
        form.findChild<QAbstractButton*>(QStringLiteral("BtApply"))->click();
    }
    SetModalSeam(nullptr);
    if (!shooter.Saved) {
        std::fprintf(stderr, "no picture written to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
