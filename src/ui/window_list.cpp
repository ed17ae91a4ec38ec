/*
 * Keeps one list of guarded pointers for the whole program; a destroyed window's entry turns null,
 * is skipped when read and is removed by the next ListWindow.
 */
#include "window_list.h"

#include <QPointer>
#include <QWidget>

namespace {
QList<QPointer<QWidget>>& Windows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}
} // namespace

void ListWindow(QWidget* window)
{
    Windows().removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
    Windows().append(window);
}

QList<QWidget*> ListedWindows()
{
    QList<QWidget*> result;
    for (const QPointer<QWidget>& w : Windows())
        if (!w.isNull())
            result.append(w.data());
    return result;
}
