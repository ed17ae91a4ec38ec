#pragma once
// The small window that shows the steps of a command writing the preference file. It appears
// at the first step, paints every step at once and, while the command runs, lets no other
// event in: the command holds the program until it ends.

#include "dpi_scaling.h"
#include "workflows.h"

#include <QWidget>
#include <functional>

class QLabel;

class TProgressWindow final : public QWidget, public TProgress {
public:
    // Centred over `over` when it appears; owned by nobody, destroyed with the command. Pauses
    // pass in an event loop that lets no user input in, or through pause where one is given.
    // Designed at 96 DPI and scaled to dpi; wide enough for its caption.
    TProgressWindow(const QString& caption, const QWidget* over, std::function<void(int milliseconds)> pause = {},
                    TDpi dpi = ScreenDpi());
    ~TProgressWindow() override;

    void Step(const QString& text) override;
    void Pause(int milliseconds) override;
    bool ContinueWithoutBackup(const QString& reason) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Appear();
    void Place();

    const QWidget* Over;
    QLabel* Label;
    std::function<void(int)> PauseFor;
    int Margin; // the label's left and right, scaled
};
