#include "application.h"

#include "modal_seam.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ModalSeam().ShowError(activeWindow(), QString::fromUtf8(error.what()), applicationName());
    } catch (...) {
        ModalSeam().ShowError(activeWindow(), QStringLiteral("Unknown error."), applicationName());
    }
    return false;
}
