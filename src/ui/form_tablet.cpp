// The main window's life: creation with the graph and the settings, the first show, the
// destruction that writes the settings back, and the wiring of controls to handlers.
#include "form_tablet.h"

#include "backup_history_window.h"
#include "curve_shapes.h"
#include "data_class.h"
#include "form_choose_conf.h"
#include "form_fonts.h"
#include "graph_view.h"
#include "image.h"
#include "label_text.h"
#include "pen_document.h"
#include "pressure_tester.h"
#include "project_pictures.h"
#include "ui_form_tablet.h"
#include "window_list.h"
#include "window_position.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>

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
    SetPictures();
    FormCreate();
    ConnectHandlers();
    ListWindow(this);
}

TTabletForm::~TTabletForm()
{
    FormDestroy();
}

void TTabletForm::SetChoiceDialog(TFormChoose* dialog)
{
    FormChoose = dialog;
}

void TTabletForm::SetEditor(TFormEdit* editor)
{
    FormEdit = editor;
}

void TTabletForm::SetAboutBox(TAboutBox* about)
{
    AboutBox = about;
}

void TTabletForm::FormCreate()
{
    // Qt composes every window off-screen already; nothing to switch on for double buffering.
    View = std::make_unique<TGraphView>(
        ui->Image, Doc, TReadoutLabels{ui->LabelOP, ui->LabelPX, ui->LabelIP, ui->LabelPY, ui->LabelPt}, *this);
    ObserveDocument();
    // The graph's options, as the settings file left them, are the menu's check marks.
    const TGraphSettings options = View->Options();
    ui->PNMRestrict->setChecked(options.PointLimiter);
    ui->PNMDisable->setChecked(options.ThresholdLimiter);
    ui->PNMMaintain->setChecked(options.MiddlePointLimiter);
    FirstShow = true;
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

void TTabletForm::SetPictures()
{
    const QSize glyph(24, 24);
    ui->BtOpen->setIcon(ProjectIcon(QStringLiteral("folder")));
    ui->BtOpenFIle->setIcon(ProjectIcon(QStringLiteral("folder_tablet")));
    ui->BtSaveFileM->setIcon(ProjectIcon(QStringLiteral("diskette")));
    ui->BtSettings->setIcon(ProjectIcon(QStringLiteral("gear")));
    ui->BtAdvSettings->setIcon(ProjectIcon(QStringLiteral("curve_point")));
    ui->Image1->setPixmap(ProjectPixmap(QStringLiteral("tablet"), 32));
    ui->Image2->setPixmap(ProjectPixmap(QStringLiteral("application"), 32));
    ui->BtApply->SetGlyph(ProjectIcon(QStringLiteral("check")), glyph, TBitButton::GlyphPlace::RightEdge, 6);
    ui->BtFileSave->SetGlyph(ProjectIcon(QStringLiteral("diskette")), glyph, TBitButton::GlyphPlace::Center, 0);
    ui->BtReset->SetGlyph(ProjectIcon(QStringLiteral("reload")), glyph, TBitButton::GlyphPlace::Center, 0);
}

void TTabletForm::ConnectHandlers()
{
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
        ui->StatusBar->showMessage(tr("The threshold points are locked. To move them, clear %1 \u2192 \u201c%2\u201d.")
                                       .arg(ui->PNSettings->title().remove(QLatin1Char('&')),
                                            ui->PNMDisable->text().remove(QLatin1Char('&'))),
                                   10000);
    });
    connect(ui->PNMMaintain, &QAction::triggered, this, &TTabletForm::PNMMaintainClick);
    connect(ui->PNMRestrict, &QAction::triggered, this, &TTabletForm::PNMRestrictClick);
    connect(ui->PNMDisable, &QAction::triggered, this, &TTabletForm::PNMDisableClick);
    connect(ui->BtApply, &QPushButton::clicked, this, &TTabletForm::BtApplyClick);
    connect(ui->BtFileSave, &QPushButton::clicked, this, &TTabletForm::BtFileSaveClick);
    connect(ui->BtSaveFileM, &QToolButton::clicked, this, &TTabletForm::BtSaveFileMClick);
    connect(ui->MenuMBCreate, &QAction::triggered, this, &TTabletForm::MenuMBCreateClick);
    connect(ui->MenuMBRestore, &QAction::triggered, this, &TTabletForm::MenuMBRestoreClick);
    connect(ui->PMCopy, &QAction::triggered, this, &TTabletForm::PMCopyClick);
    connect(ui->PMPaste, &QAction::triggered, this, &TTabletForm::PMPasteClick);
    connect(ui->PMEditor, &QAction::triggered, this, &TTabletForm::PMEditorClick);
    connect(ui->PMAll, &QAction::triggered, this, &TTabletForm::PMAllClick);
    BuildShapeMenu();
    BuildEditMenu();
    BuildCurveFileMenu();
    BuildTesterAndHistoryItems();
    BuildCurveSetItems();
    connect(ui->BtSettings, &QToolButton::clicked, this, &TTabletForm::BtSettingsClick);
    connect(ui->BtAdvSettings, &QToolButton::clicked, this, &TTabletForm::BtAdvSettingsClick);
    connect(ui->MenuMTool, &QAction::triggered, this, &TTabletForm::MenuMToolClick);
    connect(ui->MenuMHome, &QAction::triggered, this, &TTabletForm::MenuMHomeClick);
    connect(ui->MenuMAbout, &QAction::triggered, this, &TTabletForm::MenuMAboutClick);
    connect(ui->GroupBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint&) { OpenPenMenu(QCursor::pos()); });
}

// "Curve shape": one item per ready shape, after "Copy curve to all applications".
void TTabletForm::BuildShapeMenu()
{
    auto* menu = new QMenu(tr("Curve shape"), ui->PopupPenSettings);
    menu->setObjectName(QStringLiteral("PMShape"));
    for (const CurveShape& shape : CurveShapes()) {
        QAction* item = menu->addAction(QCoreApplication::translate("CurveShapes", shape.Name));
        item->setObjectName(QStringLiteral("PMShape") + QLatin1String(shape.Name));
        connect(item, &QAction::triggered, this, [this, &shape] { PMShapeClick(shape); });
    }
    ui->PopupPenSettings->insertMenu(ui->PNM1, menu);
}

// "Test pressure..." at the end of the graph's menu, open to use at any time; "Backup history..."
// after the gear menu's "Backup", usable while a file is loaded.
void TTabletForm::BuildTesterAndHistoryItems()
{
    ui->PopupPenSettings->addSeparator()->setObjectName(QStringLiteral("PMTestSeparator"));
    QAction* test = ui->PopupPenSettings->addAction(tr("Test pressure..."));
    test->setObjectName(QStringLiteral("PMTestPressure"));
    connect(test, &QAction::triggered, this, &TTabletForm::PMTestPressureClick);

    auto* history = new QAction(tr("Backup &history..."), this);
    history->setObjectName(QStringLiteral("MenuMHistory"));
    ui->PopupMain->insertAction(ui->MenuM0, history);
    connect(history, &QAction::triggered, this, &TTabletForm::MenuMHistoryClick);
}

void TTabletForm::OpenPenMenu(const QPoint& at)
{
    ui->PopupPenSettings->popup(at);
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

QString TTabletForm::GetStatusText() const
{
    return StatusPanel->text();
}
