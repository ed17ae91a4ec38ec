#pragma once
// "Save as...": the loaded file with the window's curves, written to another file chosen in the
// save dialog (document_writes.h, WriteDocumentAs); the loaded file stays as it is.

#include <QString>

class QStatusBar;
class QWidget;
class TPenDocument;

// Asks for the file (its replace question included), writes it and says in status where the
// curves went, or in a message why they did not. The dialog opens in folder, which becomes the
// chosen file's.
void SaveDocumentAs(TPenDocument& document, QWidget* parent, QString& folder, QStatusBar* status);
