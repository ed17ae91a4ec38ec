// The main window's life: creation with the graph and the settings, the first show, the
// destruction that writes the settings back, and the wiring of controls and menus to handlers.
#include "form_tablet.h"

#include "applied_sets.h"
#include "backup_history_window.h"
#include "curve_set_preview.h"
#include "curve_shapes.h"
#include "data_class.h"
#include "desktop_tablets.h"
#include "form_fonts.h"
#include "graph_view.h"
#include "image.h"
#include "label_text.h"
#include "menu_items.h"
#include "pen_document.h"
#include "pressure_tester.h"
#include "project_pictures.h"
#include "reset_notice.h"
#include "save_as_command.h"
#include "ui_form_tablet.h"
#include "window_list.h"
#include "window_position.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QUndoStack>

namespace {
void SetPictures(Ui::TTabletForm& ui)
{
    // Designed for 96 DPI, each grows with its control when the window is scaled.
    const auto icon = [](QAbstractButton* button, const char* name) {
        button->setIcon(ProjectIcon(QLatin1String(name)));
        ScalePictureWithControl(button, 24, [button](int side) { button->setIconSize(QSize(side, side)); });
    };
    icon(ui.BtOpen, "folder");
    icon(ui.BtOpenFIle, "folder_tablet");
    icon(ui.BtSaveFileM, "diskette");
    icon(ui.BtSettings, "gear");
    icon(ui.BtAdvSettings, "curve_point");
    for (const auto& [label, name] : {std::pair{ui.Image1, "tablet"}, std::pair{ui.Image2, "application"}})
        ScalePictureWithControl(label, 32, [label, name](int side) { label->setPixmap(ProjectPixmap(QLatin1String(name), side)); });
    ui.BtApply->SetGlyph(ProjectIcon(QStringLiteral("check")), QSize(24, 24), TBitButton::GlyphPlace::RightEdge, 6);
    ui.BtFileSave->SetGlyph(ProjectIcon(QStringLiteral("diskette")), QSize(24, 24), TBitButton::GlyphPlace::Center, 0);
    ui.BtReset->SetGlyph(ProjectIcon(QStringLiteral("reload")), QSize(24, 24), TBitButton::GlyphPlace::Center, 0);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(ui.BtApply), static_cast<QAbstractButton*>(ui.BtFileSave),
                                    static_cast<QAbstractButton*>(ui.BtReset)})
        ScalePictureWithControl(button, 24, [button](int side) { button->setIconSize(QSize(side, side)); });
}

// The writing buttons' hints: their name, then how each write differs.
void SetHints(Ui::TTabletForm& ui)
{
    const auto hint = [](QWidget* button, const QString& what) {
        button->setToolTip(button->toolTip() + QLatin1Char('\n') + what);
    };
    hint(ui.BtApply, TTabletForm::tr("Writes the curves into the driver's own preference file:\nthe driver's services "
                                     "are stopped for the write and started again.\nA backup of the file is taken first."));
    hint(ui.BtFileSave, TTabletForm::tr("Writes the curves into the loaded file, a plain write:\nthe driver's services "
                                        "are left alone.\nA backup of the file is taken first."));
    hint(ui.BtSaveFileM, TTabletForm::tr("The write of Save, without the progress window:\nthe driver's services are "
                                         "left alone.\nA backup of the file is taken first."));
}

// The two lists show the document's tablet and row; filled by the program, they stay quiet.
void FillLists(Ui::TTabletForm& ui, const TPenDocument& doc)
{
    const int tablet = doc.ShownTablet();
    if (tablet >= 0 && ui.CBoxTablet->currentIndex() != tablet) {
        ui.PMPaste->setEnabled(false); // a copied curve is pasted only within its own tablet
        ui.CBoxTablet->setCurrentIndex(tablet);
    }
    const QList<TAppRow>& rows = doc.ShownTabletRows();
    bool same = ui.ComboBox->count() == rows.size();
    for (qsizetype r = 0; same && r < rows.size(); ++r)
        same = ui.ComboBox->itemText(int(r)) == rows.at(r).Text;
    if (!same) {
        ui.ComboBox->clear();
        for (const TAppRow& row : rows)
            ui.ComboBox->addItem(row.Text);
    }
    ui.ComboBox->setCurrentIndex(doc.ShownRow());
}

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

TTabletForm::TTabletForm(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TTabletForm>()), Doc(new TPenDocument(this))
{
    UseDesignedFont(this, QStringLiteral("Tahoma"), 11);
    ui->setupUi(this);
    // Fixed size; the frame offers the system menu and minimise, never maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    StatusPanel = new QLabel(ui->StatusBar);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setIndent(3);
    StatusPanel->setTextFormat(Qt::PlainText); // a path is never markup
    ui->StatusBar->addWidget(StatusPanel, 1); // the last panel reaches the bar's right end
    FitAutoSizeLabels(this);
    SetPictures(*ui);
    SetHints(*ui);
    FormCreate();
    ListWindow(this);
}

TTabletForm::~TTabletForm()
{
    FormDestroy();
}

void TTabletForm::SetDialogs(const TTabletDialogs& dialogs)
{
    Dialogs = dialogs;
}

void TTabletForm::FormCreate()
{
    // Qt composes every window off-screen already; nothing to switch on for double buffering.
    View = std::make_unique<TGraphView>(
        ui->Image, Doc, TReadoutLabels{ui->LabelOP, ui->LabelPX, ui->LabelIP, ui->LabelPY, ui->LabelPt}, *this);
    // The lists and the title's mark follow the document, whoever changed it (an edit here, an
    // undo, the tester choosing a tool end); the graph follows it by itself.
    connect(Doc, &TPenDocument::ShownPenChanged, this, [this] { FillLists(*ui, *Doc); });
    connect(Doc, &TPenDocument::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(Doc, &TPenDocument::Loaded, this, [this] {
        ui->PMPaste->setEnabled(false); // a copied curve is pasted only within its own file
        ui->ComboBox->clear();
        ui->CBoxTablet->clear();
        for (const TabletInfo& tablet : Doc->Tablets())
            ui->CBoxTablet->addItem(tablet.TabletName);
    });
    // The graph's options, as the settings file left them, are the menu's check marks.
    const TGraphSettings options = View->Options();
    ui->PNMRestrict->setChecked(options.PointLimiter);
    ui->PNMDisable->setChecked(options.ThresholdLimiter);
    ui->PNMMaintain->setChecked(options.MiddlePointLimiter);
    FirstShow = true;

    // Every control, menu item and tool window to its handler; the menus' own items first.
    // The menu items of the window's own are enabled with the window's state (window_states.cpp).
    const auto add = [this](QMenu* menu, QAction* before, const char* name, const QString& text, void (TTabletForm::*handler)()) {
        return InsertMenuItem(menu, before, name, text, this, handler);
    };
    QMenu* const pen = ui->PopupPenSettings;
    QMenu* const gear = ui->PopupMain;

    // The graph's menu: undo and redo first, on the keys too with the menu closed.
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
        addAction(a);
    }
    // While a drag holds the pen, its step is not yet there to undo.
    connect(View.get(), &TGraphView::DragChanged, this, [undo, redo, stack](bool dragging) {
        undo->setEnabled(!dragging && stack->canUndo());
        redo->setEnabled(!dragging && stack->canRedo());
    });
    // A step's message (copied to all, imported...) goes when the step is undone or another follows.
    connect(stack, &QUndoStack::indexChanged, ui->StatusBar, &QStatusBar::clearMessage);
    QAction* first = pen->actions().value(0);
    pen->insertActions(first, {undo, redo});
    pen->insertSeparator(first)->setObjectName(QStringLiteral("PMEditSeparator"));
    connect(ui->PMCopy, &QAction::triggered, this, &TTabletForm::PMCopyClick);
    connect(ui->PMPaste, &QAction::triggered, this, &TTabletForm::PMPasteClick);
    // Curves as text and as files, after "Paste curve".
    add(pen, ui->PNM, "PMCopyText", tr("Copy curve as text"), &TTabletForm::PMCopyTextClick);
    add(pen, ui->PNM, "PMPasteText", tr("Paste curve from text"), &TTabletForm::PMPasteTextClick);
    pen->insertSeparator(ui->PNM)->setObjectName(QStringLiteral("PMFileSeparator"));
    add(pen, ui->PNM, "PMExport", tr("Export curve..."), &TTabletForm::PMExportClick);
    add(pen, ui->PNM, "PMImport", tr("Import curve..."), &TTabletForm::PMImportClick);
    connect(ui->PMEditor, &QAction::triggered, this, &TTabletForm::PMEditorClick);
    connect(ui->PMAll, &QAction::triggered, this, &TTabletForm::PMAllClick);
    // "Curve shape": one item per ready shape, after "Copy curve to all applications".
    auto* shapes = new QMenu(tr("Curve shape"), pen);
    shapes->setObjectName(QStringLiteral("PMShape"));
    for (const CurveShape& shape : CurveShapes()) {
        QAction* item = shapes->addAction(QCoreApplication::translate("CurveShapes", shape.Name));
        item->setObjectName(QStringLiteral("PMShape") + QLatin1String(shape.Name));
        connect(item, &QAction::triggered, this, [this, &shape] { Doc->ApplyShape(shape); });
    }
    pen->insertMenu(ui->PNM1, shapes);
    connect(ui->PNMMaintain, &QAction::triggered, this, &TTabletForm::PNMMaintainClick);
    connect(ui->PNMRestrict, &QAction::triggered, this, &TTabletForm::PNMRestrictClick);
    connect(ui->PNMDisable, &QAction::triggered, this, &TTabletForm::PNMDisableClick);
    // "Test pressure..." at the end, open to use at any time.
    pen->addSeparator()->setObjectName(QStringLiteral("PMTestSeparator"));
    add(pen, nullptr, "PMTestPressure", tr("Test pressure..."), &TTabletForm::PMTestPressureClick);

    // The gear menu: "Backup history...", "Export all curves..." and "Import curves..." after
    // "Backup", the first usable while a file is loaded.
    connect(ui->MenuMBCreate, &QAction::triggered, this, &TTabletForm::MenuMBCreateClick);
    connect(ui->MenuMBRestore, &QAction::triggered, this, &TTabletForm::MenuMBRestoreClick);
    // "Save as..." before the backups: the write of Save, into a file chosen in the save dialog.
    auto* saveAs = new QAction(tr("Save &as..."), this);
    saveAs->setObjectName(QStringLiteral("MenuMSaveAs"));
    connect(saveAs, &QAction::triggered, this, [this] { SaveDocumentAs(*Doc, this, LastFolder, ui->StatusBar); });
    gear->insertAction(ui->MenuMBackup->menuAction(), saveAs);
    add(gear, ui->MenuM0, "MenuMHistory", tr("Backup &history..."), &TTabletForm::MenuMHistoryClick);
    add(gear, ui->MenuM0, "MenuMExportAll", tr("&Export all curves..."), &TTabletForm::MenuMExportAllClick);
    add(gear, ui->MenuM0, "MenuMImportAll", tr("&Import curves..."), &TTabletForm::MenuMImportAllClick);
    connect(ui->MenuMTool, &QAction::triggered, this, &TTabletForm::MenuMToolClick);
    connect(ui->MenuMHome, &QAction::triggered, this, &TTabletForm::MenuMHomeClick);
    connect(ui->MenuMAbout, &QAction::triggered, this, &TTabletForm::MenuMAboutClick);

    // The buttons, the lists and the graph.
    connect(ui->BtOpen, &QToolButton::clicked, this, &TTabletForm::BtOpenClick);
    connect(ui->BtOpenFIle, &QToolButton::clicked, this, &TTabletForm::BtOpenFIleClick);
    connect(ui->BtReset, &QPushButton::clicked, this, &TTabletForm::BtResetClick);
    // Only a person's choice runs the handlers; the lists filled by the program stay quiet.
    connect(ui->CBoxTablet, &QComboBox::activated, this, &TTabletForm::CBoxTabletChange);
    connect(ui->ComboBox, &QComboBox::activated, this, &TTabletForm::ComboBoxChange);
    connect(ui->Image, &TImage::MouseDown, this, &TTabletForm::ImageMouseDown);
    connect(ui->Image, &TImage::MouseMove, this, &TTabletForm::ImageMouseMove);
    connect(ui->Image, &TImage::MouseUp, this, [this](int, int) { ImageMouseUp(); });
    connect(View.get(), &TGraphView::LockedMarkerPressed, this, [this] {
        if (!Doc->KeepsThresholds(Doc->ShownPen())) {
            ui->StatusBar->showMessage(FixedThresholdsNote(), 10000);
            return;
        }
        ui->StatusBar->showMessage(tr("The threshold points are locked. To move them, clear %1 \u2192 \u201c%2\u201d.")
                                       .arg(ui->PNSettings->title().remove(QLatin1Char('&')),
                                            ui->PNMDisable->text().remove(QLatin1Char('&'))),
                                   10000);
    });
    connect(ui->BtApply, &QPushButton::clicked, this, &TTabletForm::BtApplyClick);
    connect(ui->BtFileSave, &QPushButton::clicked, this, &TTabletForm::BtFileSaveClick);
    connect(ui->BtSaveFileM, &QToolButton::clicked, this, &TTabletForm::BtSaveFileMClick);
    connect(ui->BtSettings, &QToolButton::clicked, this, &TTabletForm::BtSettingsClick);
    connect(ui->BtAdvSettings, &QToolButton::clicked, this, &TTabletForm::BtAdvSettingsClick);
    connect(ui->GroupBox1, &QWidget::customContextMenuRequested, pen, [pen](const QPoint&) { pen->popup(QCursor::pos()); });

    // The notice in the free space under the two lists, hidden until a load finds a reset.
    ResetNotice = new TResetNotice(Doc, this);
    ResetNotice->setGeometry(8, 144, 192, 120); // designed at 96 DPI, scaled with the window
    // In the same free space: a desktop stylus's curve comes with no thresholds to keep.
    ThresholdsNote = new TThresholdsNote(Doc, this);
    ThresholdsNote->setGeometry(8, 144, 192, 60);
    connect(ResetNotice, &TResetNotice::Review, this, [this] {
        const std::optional<TCurveSet> applied = Doc->IsValid() ? AppliedSet(Doc->FileName()) : std::nullopt;
        if (!applied) {
            ResetNotice->Check(); // the record is gone: nothing left to review
            return;
        }
        const QString intro = tr("The curves Stylarix applied on %1, put back onto the driver's.")
                                  .arg(TResetNotice::WhenText(applied->Written));
        if (ImportThroughPreview(*Doc, this, *applied, intro, tr("The curves Stylarix applied"))) {
            ResetNotice->hide();
            ui->StatusBar->showMessage(tr("The curves Stylarix applied are back in the window; Apply writes them."), 10000);
        }
    });
}

void TTabletForm::showEvent(QShowEvent* event)
{
    if (FirstShow)
        CenterOnScreen(this);
    QWidget::showEvent(event);
    FormShow();
}

void TTabletForm::FormShow()
{
    if (!FirstShow)
        return;
    // Cleared first: a dialog shown by the load must not start a second one.
    FirstShow = false;
    LoadPreferences(false, false);
}

void TTabletForm::FormDestroy()
{
    // The image outlives the graph by a moment and loses its focus on the way out.
    disconnect(ui->Image, nullptr, this, nullptr);
    // The tool windows go with this window; their last words find no graph.
    for (QObject* tool : {static_cast<QObject*>(Tester), static_cast<QObject*>(History)})
        if (tool)
            disconnect(tool, nullptr, this, nullptr);
    View.reset(); // writes the graph's options back
}


// The toolkit has already flipped the check mark; the graph takes it from the next event on.
void TTabletForm::PNMMaintainClick() { View->SetMaintainLinear(ui->PNMMaintain->isChecked()); }
void TTabletForm::PNMRestrictClick() { View->SetRestrictPoints(ui->PNMRestrict->isChecked()); }
void TTabletForm::PNMDisableClick() { View->SetThresholdLock(ui->PNMDisable->isChecked()); }

void TTabletForm::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button wherever the focus is, as in a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton* button : {static_cast<QPushButton*>(ui->BtApply), static_cast<QPushButton*>(ui->BtFileSave)})
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
    }
    QWidget::keyPressEvent(event);
}
