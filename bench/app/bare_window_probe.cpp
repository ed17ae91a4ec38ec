// What start-up costs any Qt Widgets program: a bare window of the given size that paints one
// line. Prints the time from the start of the process to its first frame, in milliseconds,
// and quits.
//   bare_window_probe WIDTH HEIGHT
#include "process_clock.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {
class LineWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawLine(0, height(), width(), 0);
        if (!painted_) {
            painted_ = true;
            // The frame is painted when this paint event returns: take the time after it.
            QTimer::singleShot(0, [] {
                std::printf("%.1f\n", process_clock::MillisecondsSinceStart());
                QCoreApplication::exit(0);
            });
        }
    }

private:
    bool painted_ = false;
};
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); // as the program runs
    QApplication app(argc, argv);
    LineWindow window;
    window.resize(argc > 2 ? std::atoi(argv[1]) : 640, argc > 2 ? std::atoi(argv[2]) : 480);
    window.show();
    return app.exec();
}
