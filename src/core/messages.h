#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The plain message window: a text and one OK button.
void ShowMessage(const QString& text);
// The GUI installs a dialog here; tests capture the texts. An empty handler restores the default.
void SetMessageHandler(std::function<void(const QString&)> handler);

// Collects what ShowMessage is given while it lives instead of showing it, so that a command
// that reports a failure itself shows one message, with the reason, not two.
class TMessageCapture {
public:
    TMessageCapture();
    ~TMessageCapture();
    TMessageCapture(const TMessageCapture&) = delete;
    TMessageCapture& operator=(const TMessageCapture&) = delete;
    QStringList Texts;

private:
    std::function<void(const QString&)> Previous;
};
