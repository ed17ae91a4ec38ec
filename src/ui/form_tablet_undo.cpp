// Undo and redo of curve edits: the document's stack, its actions in the graph's menu and on the
// keys. A drag under way ends first, as one step of its own.
#include "form_tablet.h"

#include "graph_view.h"
#include "pen_document.h"
#include "ui_form_tablet.h"

#include <QStatusBar>
#include <QUndoStack>

namespace {
// Every key sequence a desktop uses for redo, each once.
QList<QKeySequence> RedoKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!keys.contains(k))
            keys.append(k);
    return keys;
}
} // namespace

void TTabletForm::BuildEditMenu()
{
    QUndoStack* const stack = Doc->UndoStack();
    QAction* undo = stack->createUndoAction(this);
    undo->setObjectName(QStringLiteral("PMUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = stack->createRedoAction(this);
    redo->setObjectName(QStringLiteral("PMRedo"));
    redo->setShortcuts(RedoKeys());
    // The window's own words for the step, as translated with the rest of it.
    disconnect(stack, &QUndoStack::undoTextChanged, undo, nullptr);
    disconnect(stack, &QUndoStack::redoTextChanged, redo, nullptr);
    const auto undoText = [undo](const QString& text) { undo->setText(text.isEmpty() ? tr("Undo") : tr("Undo %1").arg(text)); };
    const auto redoText = [redo](const QString& text) { redo->setText(text.isEmpty() ? tr("Redo") : tr("Redo %1").arg(text)); };
    undoText(stack->undoText());
    redoText(stack->redoText());
    connect(stack, &QUndoStack::undoTextChanged, undo, undoText);
    connect(stack, &QUndoStack::redoTextChanged, redo, redoText);
    for (QAction* a : {undo, redo}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the keys work with the menu closed
    }
    // While a drag holds the pen, its step is not yet there to undo.
    connect(View.get(), &TGraphView::DragChanged, this, [undo, redo, stack](bool dragging) {
        undo->setEnabled(!dragging && stack->canUndo());
        redo->setEnabled(!dragging && stack->canRedo());
    });
    // A step's message (copied to all, imported...) goes when the step is undone or another follows.
    connect(stack, &QUndoStack::indexChanged, ui->StatusBar, &QStatusBar::clearMessage);
    QAction* first = ui->PopupPenSettings->actions().value(0);
    ui->PopupPenSettings->insertActions(first, {undo, redo});
    ui->PopupPenSettings->insertSeparator(first)->setObjectName(QStringLiteral("PMEditSeparator"));
}
