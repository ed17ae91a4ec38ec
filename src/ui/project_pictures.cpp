#include "project_pictures.h"

namespace {

const QString ProgramPicture = QStringLiteral(":/stylarix.png");

} // namespace

QIcon ProjectIcon(const QString& name)
{
    // Rendered at build time at three scales; the icon picks the one for the screen, and the
    // style makes the disabled look from it.
    const QString base = QStringLiteral(":/icons/") + name;
    QIcon icon;
    for (const char* scale : {"", "@1.5x", "@2x"})
        icon.addFile(base + QLatin1String(scale) + QStringLiteral(".png"));
    return icon;
}

QPixmap ProjectPixmap(const QString& name, int size)
{
    return ProjectIcon(name).pixmap(QSize(size, size));
}

QIcon ProgramIcon()
{
    return QIcon(ProgramPicture);
}

QPixmap ProgramPixmap(int size)
{
    return QPixmap(ProgramPicture).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
