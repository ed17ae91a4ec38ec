#pragma once
// The pictures drawn for this program (resources/icons, rendered to PNG at build time and
// compiled in).

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QWidget;

// name without folder or extension: "folder", "gear", "check", ...
QIcon ProjectIcon(const QString& name);
QPixmap ProjectPixmap(const QString& name, int size);
// The program's own icon, as the executable carries it.
QIcon ProgramIcon();
QPixmap ProgramPixmap(int size);

// Decodes every picture now (any thread may call it), so that the windows find them ready.
void DecodeProjectPictures();

// A control's picture grows with the control: apply gets the picture's side, designed for the
// control's height now, and again in proportion whenever the height changes (the DPI scaling
// resizes the controls only).
void ScalePictureWithControl(QWidget* control, int designed, std::function<void(int)> apply);
