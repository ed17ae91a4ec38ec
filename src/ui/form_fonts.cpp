#include "form_fonts.h"

#include <QStringList>
#include <QWidget>

void UseDesignedFont(QWidget* window, const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    window->setFont(font);
}

void UseFontSubstitutes()
{
    const QStringList narrowSans{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arial")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), narrowSans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Microsoft Sans Serif")} + narrowSans);
}
