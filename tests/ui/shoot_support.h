#pragma once
// What the picture programs share: waiting until a window is on the screen and has painted, and
// reading back what the screen shows.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// Until the window is on the screen and has painted (settled ms from the start), with a bound for
// a display that hangs.
inline void WaitUntilShown(QWidget& w, qint64 settled = 1500)
{
    QElapsedTimer clock;
    clock.start();
    while ((!w.windowHandle() || !w.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    while (clock.elapsed() < settled)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// What the screen shows in the rectangle, as the window system composed it.
inline QPixmap Screen(const QRect& r)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
}
