#include "dpi_scaling.h"

#include "window_list.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QStyleOption>
#include <QLabel>
#include <QLayout>
#include <QProxyStyle>
#include <QScreen>
#include <QWidget>
#include <algorithm>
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

// The marks of check boxes and radio buttons at the screen's DPI, where the style keeps them at
// its own size (the Windows styles take them from the theme); everything else as the style has it.
class TScaledIndicatorStyle final : public QProxyStyle {
public:
    TScaledIndicatorStyle(QStyle* base, int32_t designDpi, TDpi screen) : QProxyStyle(base), DesignDpi(designDpi), Screen(screen) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_ExclusiveIndicatorWidth:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return ScaleForDpi(value, Screen.X, DesignDpi);
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorHeight:
            return ScaleForDpi(value, Screen.Y, DesignDpi);
        default:
            return value;
        }
    }

    // The Windows styles size a drop-down for its text with an arrow of their own size, but lay
    // the text out beside an arrow grown with the DPI: the last letters were cut. The size
    // grows by what the text field lacks.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (type != CT_ComboBox || !combo)
            return size;
        QStyleOptionComboBox sized = *combo;
        sized.rect = QRect(QPoint(0, 0), size);
        // The label is drawn a pixel inside the field on each side.
        const int field = subControlRect(CC_ComboBox, &sized, SC_ComboBoxEditField, widget).width() - 2;
        size.rwidth() += std::max(0, contents.width() - field);
        return size;
    }

private:
    int32_t DesignDpi;
    TDpi Screen;
};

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
        const int designed = font.pixelSize();
        font.setPixelSize(std::max(1, ScaleForDpi(designed, screen.Y, designDpi)));
        control->setFont(font);
        // A control with a style sheet of its own keeps the font it had: it is given the size.
        for (QWidget* child : control->findChildren<QWidget*>()) {
            if (!child->isWindow() && !child->styleSheet().isEmpty() && child->font().pixelSize() == designed) {
                QFont own = child->font();
                own.setPixelSize(font.pixelSize());
                child->setFont(own);
            }
        }
    }
    // One bound at a time, each read after the previous one took effect.
    control->move(ScaleForDpi(control->x(), screen.X, designDpi), control->y());
    control->move(control->x(), ScaleForDpi(control->y(), screen.Y, designDpi));
    SetWidth(control, ScaleForDpi(control->width(), screen.X, designDpi));
    SetHeight(control, ScaleForDpi(control->height(), screen.Y, designDpi));
    // Text widths do not scale in step with the font (whole pixels, hinting): an auto-sized
    // label would lose its last letters.
    if (auto* label = qobject_cast<QLabel*>(control); label && label->property("autoSize").toBool() && !control->isWindow()) {
        const QSize text = label->sizeHint();
        label->resize(std::max(label->width(), text.width()), std::max(label->height(), text.height()));
    }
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

int IndicatorWidthAt(const QStyle* style, int32_t dpi)
{
    // The style reads the DPI from the text it measures: text on a device of that DPI.
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    QStyleOption option;
    option.fontMetrics = QFontMetrics(QApplication::font(), &device);
    return style->pixelMetric(QStyle::PM_IndicatorWidth, &option, nullptr);
}

QStyle* ScaledIndicatorStyle(QStyle* base, int32_t designDpi, TDpi screen)
{
    // A style that sizes its marks from the text's DPI (Fusion does) scales them itself.
    if (!base || screen.X == designDpi || IndicatorWidthAt(base, screen.X) != IndicatorWidthAt(base, designDpi))
        return nullptr;
    return new TScaledIndicatorStyle(base, designDpi, screen);
}

void ScaleIndicatorsForDpi(int32_t designDpi)
{
    // The wrapper takes the application's style as its own: the application does not delete
    // a style it no longer owns when it takes the wrapper.
    if (QStyle* style = ScaledIndicatorStyle(QApplication::style(), designDpi, ScreenDpi()))
        QApplication::setStyle(style);
}
