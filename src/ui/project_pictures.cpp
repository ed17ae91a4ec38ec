#include "project_pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QString PathOf(const QString& name)
{
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

QPixmap Render(const QString& name, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(PathOf(name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

// Renders the drawing itself at every size, so no picture is ever stretched from another.
class TSvgIconEngine : public QIconEngine {
public:
    explicit TSvgIconEngine(QString name) : Name(std::move(name)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap picture = Render(Name, size);
        if (mode == QIcon::Disabled) {
            // Greyed and faded, as the toolkit does for disabled pictures.
            QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const int grey = qGray(line[x]);
                    line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
                }
            }
            picture = QPixmap::fromImage(image);
        }
        return picture;
    }
    QIconEngine* clone() const override { return new TSvgIconEngine(Name); }

private:
    QString Name;
};

} // namespace

QIcon ProjectIcon(const QString& name)
{
    return QIcon(new TSvgIconEngine(name));
}

QPixmap ProjectPixmap(const QString& name, int size)
{
    return Render(name, QSize(size, size));
}

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/stylarix.png"));
}

QPixmap ProgramPixmap(int size)
{
    return QPixmap(QStringLiteral(":/stylarix.png")).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
