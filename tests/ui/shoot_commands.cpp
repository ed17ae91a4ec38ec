// Pictures of the commands for the README, taken from the screen as the window system shows
// them: shoot_commands <output.png> progress|editor. Run it under a display (Xvfb) with APPDATA
// pointing at a folder that holds a driver file.
//   progress: the main window with the progress window over it, during an Apply
//   editor:   the advanced curve editor opened on the shown pen
#include "app_start.h"
#include "application.h"
#include "form_edit.h"
#include "form_tablet.h"
#include "modal_seam.h"
#include "progress_window.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cstdio>

namespace {

void WaitUntilShown(QWidget& w)
{
    QElapsedTimer clock;
    clock.start();
    while ((!w.windowHandle() || !w.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    while (clock.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// What the screen shows in the rectangle, as the window system composed it.
QPixmap Screen(const QRect& r)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
}

// Answers the question with Yes and, for the editor, takes its picture instead of waiting.
class Shooter : public TModalSeam {
public:
    explicit Shooter(QString out) : Out(std::move(out)) {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    int RunDialog(QDialog& dialog) override
    {
        dialog.show();
        WaitUntilShown(dialog);
        Saved = Screen(dialog.frameGeometry()).save(Out);
        dialog.hide();
        return TFormEdit::Cancel;
    }
    QString Out;
    bool Saved = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> progress|editor\n", argv[0]);
        return 2;
    }
    DisableToolkitScaling();
    TApplication app(argc, argv);
    const auto windows = StartStylarix();
    TTabletForm& form = *windows->TabletForm;
    form.show();
    WaitUntilShown(form);
    Shooter shooter(QString::fromLocal8Bit(argv[1]));
    SetModalSeam(&shooter);

    if (QByteArray(argv[2]) == "editor") {
        form.PMEditorClick();
    } else {
        // At the third step, what the screen shows of the main window with the progress
        // window over it; the steps themselves pass at their own pace.
        form.SetCommandEnv(SystemCommandEnv(), [&](int ms) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* label = w->findChild<QLabel*>(QStringLiteral("ProgressLabel"));
                if (label && label->text() == QLatin1String("Saving new settings...") && !shooter.Saved)
                    shooter.Saved = Screen(form.frameGeometry()).save(shooter.Out);
            }
            QThread::msleep(static_cast<unsigned long>(ms));
        });
        form.BtApplyClick();
    }
    SetModalSeam(nullptr);
    if (!shooter.Saved) {
        std::fprintf(stderr, "no picture written to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
