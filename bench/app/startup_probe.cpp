// The program's own start, up to the first frame that shows the curve of the loaded file; then
// it prints how long that took from the start of the process, in milliseconds, and quits.
#include "app_start.h"
#include "application.h"
#include "form_tablet.h"
#include "image.h"
#include "ui_draw.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
// Seconds since boot when this process was started, from the kernel's own record.
double ProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) // field 22: start time in clock ticks
        fields >> field;
    return std::stod(field) / double(sysconf(_SC_CLK_TCK));
}

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct FirstCurveFrame : QObject {
    const TTabletForm& Form;
    explicit FirstCurveFrame(const TTabletForm& form) : Form(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The frame is painted when this paint event returns: take the time after it.
        if (event->type() == QEvent::Paint && Form.GetGraph()->GetSelectedPen() >= 0) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::printf("%.1f\n", (Now() - ProcessStart()) * 1000);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
};
} // namespace

int main(int argc, char* argv[])
{
    DisableToolkitScaling();
    TApplication app(argc, argv);
    const auto windows = StartStylarix();
    FirstCurveFrame probe(*windows->TabletForm);
    windows->TabletForm->findChild<TImage*>(QStringLiteral("Image"))->installEventFilter(&probe);
    windows->TabletForm->show();
    return app.exec();
}
