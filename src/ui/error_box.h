#pragma once
// A failure the command could not guard against, shown in its own words in an error box.

#include <QString>

#include <exception>

class QWidget;

void ShowErrorBox(QWidget* parent, const QString& text);
// The text of the exception being handled; call inside a catch.
QString CurrentErrorText();
