// Undo and redo of curve edits, and the edits that run over several events: a drag from press to
// release, and an arrow key from its first press to its release.
#include "form_tablet.h"

#include "graph_readout.h"
#include "image.h"
#include "pen_document.h"
#include "ui_draw.h"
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
    QUndoStack* const UndoStack = Doc->UndoStack();
    auto* undo = new QAction(tr("Undo"), this);
    undo->setObjectName(QStringLiteral("PMUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    auto* redo = new QAction(tr("Redo"), this);
    redo->setObjectName(QStringLiteral("PMRedo"));
    redo->setShortcuts(RedoKeys());
    for (QAction* a : {undo, redo}) {
        a->setEnabled(false);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the keys work with the menu closed
    }
    connect(undo, &QAction::triggered, this, &TTabletForm::PMUndoClick);
    connect(redo, &QAction::triggered, this, &TTabletForm::PMRedoClick);
    // A step's message (copied to all, imported...) goes when the step is undone or another follows.
    connect(UndoStack, &QUndoStack::indexChanged, ui->StatusBar, &QStatusBar::clearMessage);
    connect(UndoStack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(UndoStack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(UndoStack, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setText(text.isEmpty() ? tr("Undo") : tr("Undo %1").arg(text));
    });
    connect(UndoStack, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setText(text.isEmpty() ? tr("Redo") : tr("Redo %1").arg(text));
    });
    QAction* first = ui->PopupPenSettings->actions().value(0);
    ui->PopupPenSettings->insertActions(first, {undo, redo});
    ui->PopupPenSettings->insertSeparator(first)->setObjectName(QStringLiteral("PMEditSeparator"));

    ui->Image->SetTabHandler([this](bool forward) { return ImageTab(forward); });
    connect(ui->Image, &TImage::ArrowDown, this, &TTabletForm::ImageArrowDown);
    connect(ui->Image, &TImage::ArrowUp, this, &TTabletForm::ImageArrowUp);
    connect(ui->Image, &TImage::FocusChanged, this, &TTabletForm::ImageFocusChanged);
}

void TTabletForm::PMUndoClick()
{
    if (Graph->IsDragging())
        return; // the drag ends first, as one step of its own
    EndEdit(tr("key move"));
    Doc->UndoStack()->undo();
}

void TTabletForm::PMRedoClick()
{
    if (Graph->IsDragging())
        return;
    EndEdit(tr("key move"));
    Doc->UndoStack()->redo();
}

void TTabletForm::BeginEdit()
{
    Doc->BeginContinuousEdit();
}

void TTabletForm::EndEdit(const QString& what)
{
    // A drag ends only at its release: the focus leaving, a question or a write meanwhile must
    // not take half of it and let the rest go unrecorded.
    if (Doc->IsEditing() && !Graph->IsDragging())
        Doc->EndContinuousEdit(Graph->GetPens(), what);
}

void TTabletForm::ImageArrowDown(int dx, int dy, bool shift, bool autoRepeat)
{
    if (!ui->Image->isEnabled())
        return;
    // A held key is one step from its first press to its release.
    if (!autoRepeat || !Doc->IsEditing())
        BeginEdit();
    const int step = shift ? 10 : 1;
    Graph->KeyMove(dx * step, dy * step);
    Readout->Copy();
}

void TTabletForm::ImageArrowUp(bool autoRepeat)
{
    if (!autoRepeat)
        EndEdit(tr("key move"));
}

void TTabletForm::ImageFocusChanged(bool in)
{
    if (!in)
        EndEdit(tr("key move")); // a release that never comes
    Graph->SetKeyboardFocus(in);
    if (in)
        Readout->Copy();
}

bool TTabletForm::ImageTab(bool forward)
{
    EndEdit(tr("key move"));
    const bool stays = Graph->NextHandle(forward);
    if (stays)
        Readout->Copy();
    return stays;
}
