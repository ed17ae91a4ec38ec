#include "form_fonts.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#endif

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

void UseSystemMessageFont()
{
#ifdef _WIN32
    QStringList families;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        // Under Wine the message font may be the dialog font's alias itself, which only the
        // registry's substitutes resolve: asked for as a face, Qt falls back to a serif one.
        const QString face = QString::fromWCharArray(metrics.lfMessageFont.lfFaceName);
        if (!face.isEmpty() && !face.startsWith(QStringLiteral("MS Shell Dlg"), Qt::CaseInsensitive))
            families << face;
    }
    for (const QString& fallback : {QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")})
        if (!families.contains(fallback))
            families << fallback;
    // For a window that asks for the dialog font by name where the system has no face of it
    // (where the system registers one, as Wine does, Qt takes that face and never asks these).
    for (const QString& dialog : {QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2")})
        QFont::insertSubstitutions(dialog, families);
    QFont font = QApplication::font();
    font.setFamilies(families);
    QApplication::setFont(font); // every class's font, the menus' and message boxes' too
#endif
}
