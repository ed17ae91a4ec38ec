#include "dpi_scaling.h"

#include "window_list.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <cmath>

TDpi ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {int32_t(std::lround(screen->logicalDotsPerInchX())),
            int32_t(std::lround(screen->logicalDotsPerInchY()))};
}

int32_t ScaleForDpi(int32_t v, int32_t dpi, int32_t designDpi)
{
    const int64_t product = int64_t(v) * dpi;
    return int32_t(std::round(double(product) / double(designDpi)));
}

namespace {

// A window whose size is fixed keeps it fixed at the new size; anything else is resized.
void SetWidth(QWidget* w, int32_t width)
{
    if (w->minimumWidth() == w->maximumWidth())
        w->setFixedWidth(width);
    else
        w->resize(width, w->height());
}

void SetHeight(QWidget* w, int32_t height)
{
    if (w->minimumHeight() == w->maximumHeight())
        w->setFixedHeight(height);
    else
        w->resize(w->width(), height);
}

// Designed controls only: windows (popups, dialogs) scale on their own, and whatever a layout
// places (the status bar's panel) follows its layout.
bool IsDesignedChild(const QWidget* parent, const QWidget* child)
{
    if (child->isWindow())
        return false;
    const QLayout* layout = parent->layout();
    return !(layout && layout->indexOf(child) >= 0);
}

} // namespace

void ScaleControlForDpi(QWidget* control, int32_t designDpi, TDpi screen)
{
    if (screen.X == designDpi)
        return;
    // A window's text was set in pixels for the design DPI: it grows with the controls it fills.
    if (control->isWindow() && control->font().pixelSize() > 0) {
        QFont font = control->font();
        font.setPixelSize(std::max(1, ScaleForDpi(font.pixelSize(), screen.Y, designDpi)));
        control->setFont(font);
    }
    // One bound at a time, each read after the previous one took effect.
    control->move(ScaleForDpi(control->x(), screen.X, designDpi), control->y());
    control->move(control->x(), ScaleForDpi(control->y(), screen.Y, designDpi));
    SetWidth(control, ScaleForDpi(control->width(), screen.X, designDpi));
    SetHeight(control, ScaleForDpi(control->height(), screen.Y, designDpi));
    for (QObject* object : control->children()) {
        QWidget* child = qobject_cast<QWidget*>(object);
        if (child && IsDesignedChild(control, child))
            ScaleControlForDpi(child, designDpi, screen);
    }
}

void ScaleControlForDpi(QWidget* control, int32_t designDpi)
{
    ScaleControlForDpi(control, designDpi, ScreenDpi());
}

void ScaleFormsForDpi(int32_t designDpi, TDpi screen)
{
    if (screen.X == designDpi)
        return;
    for (QWidget* window : ListedWindows())
        ScaleControlForDpi(window, designDpi, screen);
}

void ScaleFormsForDpi(int32_t designDpi)
{
    ScaleFormsForDpi(designDpi, ScreenDpi());
}
