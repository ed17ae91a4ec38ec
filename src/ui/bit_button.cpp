/*
 * Paints a push button in two steps, the style's drawing without an icon and then the icon at the
 * place SetGlyph chose.
 */
#include "bit_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TBitButton::TBitButton(QWidget* parent) : QPushButton(parent) {}

void TBitButton::SetGlyph(const QIcon& icon, QSize size, GlyphPlace place, int margin)
{
    setIcon(icon);
    setIconSize(size);
    Place = place;
    Margin = margin;
    // Place and Margin are unknown to the base class, so the repaint they need is asked for here.
    update();
}

void TBitButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the bevel, focus and text; the picture is placed below.
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (icon().isNull())
        return;

    const QSize size = iconSize();
    QRect box(QPoint(0, 0), size);
    const QRect area = rect();
    // Right edges are inclusive: in a button 100 wide with margin 4, area.right() is 99, the
    // picture ends at 95 and four pixels stay free.
    if (Place == GlyphPlace::RightEdge)
        box.moveTopRight(QPoint(area.right() - Margin, area.center().y() - size.height() / 2));
    else
        box.moveCenter(area.center());
    if (isDown()) // follows the bevel when pressed, as the text does
        box.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                      style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, box, Qt::AlignCenter, mode);
}
