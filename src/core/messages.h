#pragma once
#include <QString>
#include <functional>

// The plain message window: a text and one OK button.
void ShowMessage(const QString& text);
// The GUI installs a dialog here; tests capture the texts. An empty handler restores the default.
void SetMessageHandler(std::function<void(const QString&)> handler);
