// render_icons OUT_DIR SVG...: writes NAME.png, NAME@1.5x.png and NAME@2x.png for every
// drawing, at the size the drawing declares times the scale, so no picture is ever stretched.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>

// Renders the drawings in argument order and stops at the first one that fails to load or save,
// leaving the PNGs already written in place. Exit status is 2 for bad usage, 1 for a failed
// drawing and 0 when all were written.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons OUT_DIR SVG...\n");
        return 2;
    }
    // Must be set before the application object, whose constructor picks the platform plugin;
    // offscreen lets this run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const struct { double scale; const char* suffix; } scales[] = {{1.0, ""}, {1.5, "@1.5x"}, {2.0, "@2x"}};
    for (int i = 2; i < argc; ++i) {
        const QString source = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer renderer(source);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
            std::fprintf(stderr, "render_icons: %s is not a drawing with a size\n", argv[i]);
            return 1;
        }
        for (const auto& s : scales) {
            // Halves round away from zero: a 17 by 17 drawing at 1.5 gives 25.5, so 26 by 26
            // pixels.
            const QSize size(std::lround(renderer.defaultSize().width() * s.scale),
                             std::lround(renderer.defaultSize().height() * s.scale));
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialized pixels.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter, QRectF(QPointF(0, 0), size));
            painter.end();
            const QString target = outDir + u'/' + QFileInfo(source).completeBaseName() + QLatin1String(s.suffix) + QStringLiteral(".png");
            if (!image.save(target, "PNG")) {
                std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(target));
                return 1;
            }
        }
    }
    return 0;
}
