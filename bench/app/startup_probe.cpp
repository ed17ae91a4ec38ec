// The program's own start, up to the first frame that shows the curve of the loaded file; then
// it prints how long that took from the start of the process, in milliseconds, and the
// window's size, and quits.
#include "graph_view.h"
#include "app_start.h"
#include "application.h"
#include "form_tablet.h"
#include "image.h"
#include "process_clock.h"
#include "ui_draw.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {
struct FirstCurveFrame : QObject {
    const TTabletForm& Form;
    explicit FirstCurveFrame(const TTabletForm& form) : Form(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The frame is painted when this paint event returns: take the time after it.
        if (event->type() == QEvent::Paint && Form.GraphView()->ShownPen() >= 0) {
            watched->removeEventFilter(this);
            // The window's size goes with the time: the bare window it is compared with takes it.
            QTimer::singleShot(0, [this] {
                std::printf("%.1f %d %d\n", process_clock::MillisecondsSinceStart(), Form.width(), Form.height());
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
};
} // namespace

int main(int argc, char* argv[])
{
    BeginReadingFontConfiguration();
    DisableToolkitScaling();
    TApplication app(argc, argv);
    const auto windows = StartStylarix();
    FirstCurveFrame probe(*windows->TabletForm);
    windows->TabletForm->findChild<TImage*>(QStringLiteral("Image"))->installEventFilter(&probe);
    windows->TabletForm->show();
    return app.exec();
}
