// Starts Stylarix as the program does, lets the main window show the file it finds, and saves
// a picture of a window: shoot_window <output.png> [main|choose|about|edit]. Run it under a
// display (Xvfb) with APPDATA pointing at a folder that holds a driver file.
#include "shoot_support.h"
#include "app_start.h"
#include "application.h"
#include "dpi_scaling.h"
#include "form_about.h"
#include "form_choose_conf.h"
#include "form_edit.h"
#include "form_tablet.h"

#include <QWindow>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> [main|choose|about|edit]\n", argv[0]);
        return 2;
    }
    DisableToolkitScaling();
    TApplication app(argc, argv);
    const auto windows = StartStylarix();
    windows->CompleteStart(); // the dialogs are shown before the main window's first frame
    const QByteArray which = argc == 3 ? QByteArray(argv[2]) : QByteArray("main");
    QWidget& form = which == "choose" ? static_cast<QWidget&>(*windows->FormChoose)
        : which == "about"            ? static_cast<QWidget&>(*windows->AboutBox)
        : which == "edit"             ? static_cast<QWidget&>(*windows->FormEdit)
                                      : static_cast<QWidget&>(*windows->TabletForm);
    windows->TabletForm->show();
    form.show();
    WaitUntilShown(form, 5500);
    const TDpi dpi = ScreenDpi();
    std::printf("screen %d x %d DPI, window %d x %d\n", dpi.X, dpi.Y, form.width(), form.height());
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
