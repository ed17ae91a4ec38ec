#include "form_fonts.h"

#include <QStringList>
#include <QWidget>

void SetFontPixelHeight(QWidget* window, int pixels)
{
    QFont font = window->font();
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
