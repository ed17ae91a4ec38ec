#pragma once
// The pictures drawn for this program (resources/icons, rendered to PNG at build time and
// compiled in).

#include <QIcon>
#include <QPixmap>
#include <QString>

// name without folder or extension: "folder", "gear", "check", ...
QIcon ProjectIcon(const QString& name);
QPixmap ProjectPixmap(const QString& name, int size);
// The program's own icon, as the executable carries it.
QIcon ProgramIcon();
QPixmap ProgramPixmap(int size);

// Decodes every picture now (any thread may call it), so that the windows find them ready.
void DecodeProjectPictures();
