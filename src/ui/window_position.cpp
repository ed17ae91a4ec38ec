#include "window_position.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void CenterOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // A window larger than the screen keeps its caption bar reachable.
    window->move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                 area.y() + std::max(0, (area.height() - size.height()) / 2));
}

namespace {
constexpr int Gap = 8;

// The top left corner that keeps a frame of size inside area, its caption bar first.
QPoint Inside(QPoint at, const QSize& size, const QRect& area)
{
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
    return at;
}

qint64 Covered(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}
} // namespace

QRect ToolWindowPlace(const QRect& main, const QSize& size, const QSize& minimum, const QRect& area)
{
    const QSize tool = size.boundedTo(area.size());
    // Each side: the corner the frame would take there, and the room there is along the way out.
    const struct {
        QPoint at;
        int room;
        bool across; // the room is a width
    } sides[] = {
        {{main.right() + 1 + Gap, main.top()}, area.right() - main.right() - Gap, true},
        {{main.left() - Gap - tool.width(), main.top()}, main.left() - area.left() - Gap, true},
        {{main.left(), main.bottom() + 1 + Gap}, area.bottom() - main.bottom() - Gap, false},
        {{main.left(), main.top() - Gap - tool.height()}, main.top() - area.top() - Gap, false},
    };
    for (const auto& side : sides) {
        const QRect place(Inside(side.at, tool, area), tool);
        if (!place.intersects(main))
            return place;
    }
    // Narrower (or lower) beside it, down to what the window still works at.
    const auto* roomiest = &sides[0];
    for (const auto& side : sides)
        if (side.room - (side.across ? minimum.width() : minimum.height())
            > roomiest->room - (roomiest->across ? minimum.width() : minimum.height()))
            roomiest = &side;
    const int need = roomiest->across ? minimum.width() : minimum.height();
    if (roomiest->room >= need) {
        const QSize fitted = roomiest->across ? QSize(std::min(tool.width(), roomiest->room), tool.height())
                                              : QSize(tool.width(), std::min(tool.height(), roomiest->room));
        QPoint at = roomiest->at;
        if (roomiest == &sides[1])
            at.setX(main.left() - Gap - fitted.width());
        if (roomiest == &sides[3])
            at.setY(main.top() - Gap - fitted.height());
        const QRect place(Inside(at, fitted, area), fitted);
        if (!place.intersects(main))
            return place;
    }
    // No room beside it: the corner of the work area that hides least of the main window.
    QRect best(Inside(sides[0].at, tool, area), tool);
    for (const QPoint& corner : {area.topRight(), area.bottomRight(), area.topLeft(), area.bottomLeft()}) {
        const QPoint at(corner.x() == area.right() ? area.right() + 1 - tool.width() : area.left(),
                        corner.y() == area.bottom() ? area.bottom() + 1 - tool.height() : area.top());
        const QRect place(at, tool);
        if (Covered(place, main) < Covered(best, main))
            best = place;
    }
    return best;
}

void ShowToolWindow(QWidget* tool, QWidget* main)
{
    const QScreen* screen = main->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Before its first show the frame is not known yet: the main window's frame tells its size.
    const QMargins frame(main->geometry().left() - main->frameGeometry().left(),
                         main->geometry().top() - main->frameGeometry().top(),
                         main->frameGeometry().right() - main->geometry().right(),
                         main->frameGeometry().bottom() - main->geometry().bottom());
    const QRect now(tool->pos(), tool->size().grownBy(frame));
    const bool placed = tool->property("stylarixPlaced").toBool();
    if (!area.isEmpty() && (!placed || !area.contains(now))) {
        const QRect place = ToolWindowPlace(main->frameGeometry(), tool->size().grownBy(frame),
                                            tool->minimumSizeHint().expandedTo(tool->minimumSize()).grownBy(frame), area);
        tool->resize(place.size().shrunkBy(frame));
        tool->move(place.topLeft());
        tool->setProperty("stylarixPlaced", true);
    }
    tool->show();
    // Its layout can make a window larger at its first show than its size said: keep it whole.
    if (!area.isEmpty() && !area.contains(tool->frameGeometry())) {
        QRect f = tool->frameGeometry();
        f.moveRight(std::min(f.right(), area.right()));
        f.moveBottom(std::min(f.bottom(), area.bottom()));
        f.moveLeft(std::max(f.left(), area.left()));
        f.moveTop(std::max(f.top(), area.top()));
        tool->move(f.topLeft());
    }
    tool->raise();
    tool->activateWindow();
}

QRect KeptInside(const QRect& frame, const QRect& area)
{
    const QSize size = frame.size().boundedTo(area.size());
    return QRect(Inside(frame.topLeft(), size, area), size);
}

namespace {
// The work area of the screen a window is on, or goes to at its first show (its parent's); empty
// without a screen.
QRect AreaOf(const QWidget* window)
{
    const QWidget* owner = window->isVisible() || !window->parentWidget() ? window : window->parentWidget()->window();
    const QScreen* screen = owner->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window system's frame around a window; before its first show, its parent's tells it.
QMargins FrameOf(const QWidget* window)
{
    const QWidget* framed = window->isVisible() || !window->parentWidget() ? window : window->parentWidget()->window();
    const QRect outer = framed->frameGeometry(), inner = framed->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The least height that holds the layout at width, its wrapped texts at the lines they take there.
int NeededHeight(const QLayout& layout, int width)
{
    const int least = layout.totalMinimumSize().height();
    return layout.hasHeightForWidth() ? std::max(least, layout.totalMinimumHeightForWidth(width)) : least;
}

// Keeps the window's least height at what its layout needs at the width it has, and the window whole on its
// screen after it grows.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget* window) : QObject(window), Window(window) {}

    void Fit()
    {
        if (Busy)
            return; // the resize below comes back here
        Busy = true;
        if (QLayout* layout = Window->layout()) {
            layout->activate();
            const int need = NeededHeight(*layout, Window->width());
            if (need != Window->minimumHeight())
                Window->setMinimumHeight(need);
        }
        if (Window->isVisible()) {
            // Grown past the screen's edge (or opened so): back whole on it, the caption bar first.
            const QRect area = AreaOf(Window);
            const QRect frame = Window->frameGeometry();
            if (!area.isEmpty() && !area.contains(frame)) {
                const QRect kept = KeptInside(frame, area);
                if (kept.size() != frame.size())
                    Window->resize(Window->size() - (frame.size() - kept.size()));
                Window->move(KeptInside(Window->frameGeometry(), area).topLeft());
            }
        }
        Busy = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Window
            && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize
                || event->type() == QEvent::Show))
            Fit();
        return false;
    }

private:
    QWidget* Window;
    bool Busy = false;
};
} // namespace

void FitOnScreen(QWidget* window)
{
    const QRect area = AreaOf(window);
    const QSize room = area.size().shrunkBy(FrameOf(window));
    const bool bounded = !area.isEmpty();
    QSize size = window->sizeHint();
    if (QLayout* layout = window->layout()) {
        layout->activate();
        size = layout->totalSizeHint();
        if (bounded)
            size = size.boundedTo(room);
        // The wrapped texts' lines at the width the window gets.
        if (layout->hasHeightForWidth())
            size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    }
    if (bounded)
        size = size.boundedTo(room);
    const QString name = QStringLiteral("stylarixScreenFit");
    auto* fit = static_cast<ScreenFit*>(window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    if (!fit) {
        fit = new ScreenFit(window);
        fit->setObjectName(name);
        window->installEventFilter(fit);
    }
    window->resize(size.expandedTo(window->minimumSize()));
    fit->Fit();
}

namespace {
// Escape that nothing inside took (an open editor or popup takes its own) reaches the window.
class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget* window) : QObject(window), Window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Window && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                Window->close();
                return true;
            }
        }
        return false;
    }

private:
    QWidget* Window;
};
} // namespace

void CloseOnEscape(QWidget* window)
{
    window->installEventFilter(new EscapeCloses(window));
}
