#include "progress_window.h"

#include "write_questions.h"

#include "form_fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {
// Long enough for any window manager to map a small window, short enough not to be noticed
// when none answers.
constexpr int ExposeBoundMs = 1000;
} // namespace

TProgressWindow::TProgressWindow(const QString& caption, const QWidget* over, std::function<void(int)> pause, TDpi dpi)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      Over(over),
      Label(new QLabel(this)),
      PauseFor(std::move(pause))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(caption);
    UseDesignedFont(this, QStringLiteral("MS Sans Serif"), 11);
    // The designed 96-DPI bounds, scaled as the windows made at start-up are.
    setFixedSize(150, 50);
    Label->setObjectName(QStringLiteral("ProgressLabel"));
    Label->setGeometry(15, 18, 120, 13);
    ScaleControlForDpi(this, 96, dpi);
    Margin = Label->x();
    // The caption is drawn by the window system in its own font, beside the window's icon: the
    // application's font, with three lines' height of room for the icon and the bar's ends,
    // stands in for both.
    const QFontMetrics titleFont(QApplication::font());
    const int captionWidth = titleFont.horizontalAdvance(caption) + 3 * titleFont.height() + 2 * Margin;
    if (captionWidth > width())
        setFixedWidth(captionWidth);
}

TProgressWindow::~TProgressWindow() = default;

void TProgressWindow::Step(const QString& text)
{
    Label->setText(text);
    Label->adjustSize();
    // A longer step widens the window, centred again over the main window.
    if (Label->width() + 2 * Margin > width()) {
        setFixedWidth(Label->width() + 2 * Margin);
        if (isVisible())
            Place();
    }
    if (!isVisible())
        Appear();
    repaint();
}

void TProgressWindow::Pause(int milliseconds)
{
    if (PauseFor) {
        PauseFor(milliseconds);
        return;
    }
    // The window goes on painting and answering the system (a window that pumps no messages for
    // five seconds is marked "Not Responding"), while the user's input waits until the command
    // has ended, as it would during a sleep.
    QEventLoop loop;
    QTimer::singleShot(std::max(0, milliseconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TProgressWindow::Place()
{
    // Centred over the main window, inside the work area of its screen. Its frame is not known
    // before it is shown: the main window's frame stands in for it.
    const QScreen* screen = Over ? Over->screen() : this->screen();
    const QRect centre = Over ? Over->frameGeometry() : screen ? screen->availableGeometry() : QRect();
    const QSize frame = Over ? Over->frameGeometry().size() - Over->size() : QSize(0, 0);
    QRect place(QPoint(0, 0), size() + frame);
    place.moveCenter(centre.center());
    if (screen) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() + 1 - place.width())));
        place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - place.height())));
    }
    move(place.topLeft()); // a window's position is its frame's
}

void TProgressWindow::Appear()
{
    Place();
    show();
    raise();
    activateWindow();
    // Until the window system has mapped the window, paints are lost and it would stay blank
    // through the pauses. Meanwhile no input reaches the program.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < ExposeBoundMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
}

void TProgressWindow::closeEvent(QCloseEvent* event)
{
    // It goes when its command ends, not before.
    event->ignore();
}

bool TProgressWindow::ContinueWithoutBackup(const QString& reason)
{
    return AskWriteWithoutBackup(this, reason);
}
