#pragma once
// The program's designed windows in the order they were created: the list that the start-up
// DPI pass walks. Popup menus and dialogs of the toolkit are not on it.

#include <QList>

class QWidget;

// Each designed window adds itself when it is built; a destroyed window drops out on its own.
void ListWindow(QWidget* window);
QList<QWidget*> ListedWindows();
