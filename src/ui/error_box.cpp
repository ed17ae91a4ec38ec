/*
 * Turns the exception being handled into text, and shows texts through the modal seam, passing the
 * application's name along.
 */
#include "error_box.h"

#include "modal_seam.h"

#include <QApplication>
#include <QCoreApplication>

void ShowErrorBox(QWidget* parent, const QString& text)
{
    ModalSeam().ShowError(parent, text, QApplication::applicationName());
}

QString CurrentErrorText()
{
    try {
        // With no exception being handled, this rethrow calls std::terminate.
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QCoreApplication::translate("Stylarix", "Unknown error.");
    }
}
