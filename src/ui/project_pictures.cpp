#include "project_pictures.h"

#include <QDirIterator>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QEvent>
#include <QMutex>
#include <QWidget>

namespace {

const QString ProgramPicture = QStringLiteral(":/stylarix.png");

// Every picture is decoded once, by Qt's own PNG reader. A reader allowed to detect the format
// loads every image plugin installed (the SVG one with Qt's SVG library) to ask each whether
// it reads PNG, which costs more at start-up than all the pictures together. Read by file
// name, a "@2x" picture still gets its device pixel ratio, as an icon's own loading gives it.
// Kept as images, which need no application object and may be made on any thread.
QImage Picture(const QString& path)
{
    static QMutex lock;
    static QHash<QString, QImage> decoded;
    const QMutexLocker locked(&lock);
    auto found = decoded.constFind(path);
    if (found == decoded.constEnd()) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        found = decoded.insert(path, reader.read());
    }
    return *found;
}

// Watches the control's height for ScalePictureWithControl.
class PictureScale : public QObject {
public:
    PictureScale(QWidget* control, int designed, std::function<void(int)> apply)
        : QObject(control), Designed(designed), DesignedHeight(std::max(1, control->height())), Apply(std::move(apply))
    {
        control->installEventFilter(this);
        Apply(Designed);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int side = (Designed * static_cast<QWidget*>(watched)->height() + DesignedHeight / 2) / DesignedHeight;
            if (side != Last) {
                Last = side;
                Apply(side);
            }
        }
        return false;
    }

private:
    int Designed, DesignedHeight;
    int Last = -1;
    std::function<void(int)> Apply;
};

} // namespace

void ScalePictureWithControl(QWidget* control, int designed, std::function<void(int)> apply)
{
    new PictureScale(control, designed, std::move(apply));
}

QIcon ProjectIcon(const QString& name)
{
    // Rendered at build time at three scales; the icon picks the one for the screen, and the
    // style makes the disabled look from it.
    const QString base = QStringLiteral(":/icons/") + name;
    QIcon icon;
    for (const char* scale : {"", "@1.5x", "@2x"}) {
        const QImage picture = Picture(base + QLatin1String(scale) + QStringLiteral(".png"));
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

QPixmap ProjectPixmap(const QString& name, int size)
{
    return ProjectIcon(name).pixmap(QSize(size, size));
}

QIcon ProgramIcon()
{
    return QIcon(QPixmap::fromImage(Picture(ProgramPicture)));
}

QPixmap ProgramPixmap(int size)
{
    return QPixmap::fromImage(Picture(ProgramPicture))
        .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void DecodeProjectPictures()
{
    QDirIterator pictures(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files);
    while (pictures.hasNext())
        Picture(pictures.next());
    Picture(ProgramPicture);
}
