// Renders the graph with a bent curve, both threshold markers and the corner labels to a
// PNG, offscreen: render_graph_png <output.png> [keys]
// With "keys" the graph has the keyboard focus and the middle point is the current handle.
#include "graph_fixture.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 3 && QByteArray(argv[2]) == "keys")) {
        std::fprintf(stderr, "usage: %s <output.png> [keys]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GraphFixture fixture;
    fixture.Show({BentPen()});
    if (argc == 3) {
        fixture.graph->SetKeyboardFocus(true);
        fixture.graph->SetCurrentHandle(TDrawClass::MiddlePoint);
    }
    if (!fixture.Picture().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
