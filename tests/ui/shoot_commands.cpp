// Pictures of the commands for the README, taken from the screen as the window system shows
// them: shoot_commands <output.png> progress|editor|menu|title|about. Run it under a display (Xvfb) with
// APPDATA pointing at a folder that holds a driver file.
//   progress: the main window with the progress window over it, during an Apply
//   editor:   the advanced curve editor opened on the shown pen
//   menu:     after a curve shape was chosen, the graph's popup menu with "Curve shape" open
//   title:    the top of the main window after that edit, its title marked as unsaved
//   about:    the About box
#include "shoot_support.h"
#include "app_start.h"
#include "application.h"
#include "dpi_scaling.h"
#include "form_about.h"
#include "form_edit.h"
#include "form_tablet.h"
#include "modal_seam.h"
#include "progress_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cstdio>

namespace {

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
        std::fprintf(stderr, "usage: %s <output.png> progress|editor|menu|title|about\n", argv[0]);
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

    const QByteArray what = argv[2];
    if (what == "about") {
        // Scaled as the program scales it once the main window is on the screen.
        TAboutBox about;
        ScaleControlForDpi(&about, 96);
        about.show();
        WaitUntilShown(about);
        shooter.Saved = Screen(about.frameGeometry()).save(shooter.Out);
    } else if (what == "editor") {
        form.findChild<QAction*>(QStringLiteral("PMEditor"))->trigger();
    } else if (what == "menu" || what == "title") {
        form.findChild<QAction*>(QStringLiteral("PMShapeSoft"))->trigger();
        WaitUntilShown(form);
        const QRect frame = form.frameGeometry();
        if (what == "title") {
            // The title bar and the tool buttons under it.
            const QRect top(frame.topLeft(), QSize(frame.width(), form.geometry().top() - frame.top() + 56));
            shooter.Saved = Screen(top).save(shooter.Out);
        } else {
            auto* pen = form.findChild<QMenu*>(QStringLiteral("PopupPenSettings"));
            auto* shapes = form.findChild<QMenu*>(QStringLiteral("PMShape"));
            auto* image = form.findChild<QWidget*>(QStringLiteral("Image"));
            pen->popup(image->mapToGlobal(QPoint(200, 120)));
            WaitUntilShown(*pen);
            // Into the submenu as the keyboard goes there.
            pen->setActiveAction(shapes->menuAction());
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QCoreApplication::sendEvent(pen, &right);
            WaitUntilShown(*shapes);
            const QRect area = frame.united(pen->geometry()).united(shapes->geometry());
            shooter.Saved = Screen(area).save(shooter.Out);
            shapes->hide();
            pen->hide();
        }
    } else {
        // At the third step, what the screen shows of the main window with the progress
        // window over it; the steps themselves pass at their own pace.
        form.SetCommandEnv(SystemCommandEnv(), [&](int ms) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* label = w->findChild<QLabel*>(QStringLiteral("ProgressLabel"));
                if (label && label->text() == QCoreApplication::translate("WorkflowText", "Saving new settings...") && !shooter.Saved) {
                    // The screen shows the step once the window system has composed it (Wine
                    // does so after the window's repaint returns).
                    QElapsedTimer clock;
                    clock.start();
                    while (clock.elapsed() < 400)
                        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
                    shooter.Saved = Screen(form.frameGeometry()).save(shooter.Out);
                }
            }
            QThread::msleep(static_cast<unsigned long>(ms));
        });
        // A change to write: a file that already holds the curves is not written at all.
        form.findChild<QAction*>(QStringLiteral("PMShapeSoft"))->trigger();
        form.findChild<QAbstractButton*>(QStringLiteral("BtApply"))->click();
    }
    SetModalSeam(nullptr);
    if (!shooter.Saved) {
        std::fprintf(stderr, "no picture written to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
