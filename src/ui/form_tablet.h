#pragma once
// The main window: the tablet and application lists, the pressure graph with its scales and
// labels, the tool buttons and popup menus, and the status bar naming the loaded file.

#include "document_writes.h"
#include "tt_typedef.h"
#include "window_states.h"
#include "workflows.h"

#include <QWidget>
#include <cstdint>
#include <memory>

namespace Ui {
class TTabletForm;
}
class QFileDialog;
class QLabel;
struct CurveShape;
class TAboutBox;
class TFileHandler;
class TFormChoose;
class TFormEdit;
class TGraphView;
class TPenDocument;
class TPressureTester;
class TResetNotice;
class TBackupHistoryWindow;
class TThresholdsNote;

// The dialogs the window shows, created at start-up beside it: the choice among several system
// files, the advanced editor and the About box. Any may be missing.
struct TTabletDialogs {
    TFormChoose* Choose = nullptr;
    TFormEdit* Editor = nullptr;
    TAboutBox* About = nullptr;
};

class TTabletForm : public QWidget {
    Q_OBJECT
public:
    explicit TTabletForm(QWidget* parent = nullptr); // runs FormCreate
    ~TTabletForm() override;                         // runs FormDestroy

    void SetDialogs(const TTabletDialogs& dialogs);
    // What the writing commands use from outside: the system's services and clock unless a test
    // gives others, and pauses that pass as the progress window's own unless given a clock.
    void SetCommandEnv(const TCommandEnv& env, std::function<void(int milliseconds)> pauses = {});

    // What the window shows and edits, and the graph that shows it.
    TPenDocument* GetDocument() const { return Doc; }
    TGraphView* GraphView() const { return View.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    // The designed handlers, run by their controls.
    void BtOpenClick();
    void BtOpenFIleClick();
    void BtResetClick();
    void CBoxTabletChange();
    void ComboBoxChange();
    void ImageMouseDown(int32_t x, int32_t y);
    void ImageMouseMove(int32_t x, int32_t y);
    void ImageMouseUp();
    void PNMMaintainClick();
    void PNMRestrictClick();
    void PNMDisableClick();

    // Writing the preference file (form_tablet_commands.cpp).
    void BtApplyClick();
    void BtFileSaveClick();
    void BtSaveFileMClick();
    void MenuMBCreateClick();
    void MenuMBRestoreClick();

    // Whole curves and the advanced editor (form_tablet_curves.cpp).
    void PMCopyClick();
    void PMPasteClick();
    void PMEditorClick();
    void PMAllClick();

    // Curve files and curves as text on the clipboard (form_tablet_files.cpp). Import and
    // paste fit the curve to the shown pen's resolution, as one undoable step.
    void PMExportClick();
    void PMImportClick();
    void PMCopyTextClick();
    void PMPasteTextClick();

    // The pressure tester (form_tablet_tester.cpp).
    void PMTestPressureClick();

    // The backup history (form_tablet_history.cpp).
    void MenuMHistoryClick();

    // Curve sets (form_tablet_sets.cpp): all curves out as one set, a set in through its
    // preview as one undo step, and the notice of curves the driver changed since Stylarix applied.
    void MenuMExportAllClick();
    void MenuMImportAllClick();

    // Menus, About, home page and the driver's utility (form_tablet_tools.cpp).
    void BtSettingsClick();
    void BtAdvSettingsClick();
    void MenuMToolClick();
    void MenuMHomeClick();
    void MenuMAboutClick();

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    // Finds (or asks for) the preference file, reads it and fills the window.
    void LoadPreferences(bool useDialog, bool reload);
    // The window's state: the controls it enables and the default button.
    void ShowState(TWindowState state);
    // A write after its confirmation (form_tablet_commands.cpp), its questions asked and its end
    // shown here; true when the file now holds the shown curves.
    bool WriteNow(TWriteKind kind);

    // The restore itself, after the questions: progress window, message, reload. True when the
    // backup was written over the file.
    bool RunRestore(const QString& backup);

    // Unsaved changes (form_tablet_unsaved.cpp).
    // Asks Apply/Save, Discard or Cancel when there are unsaved changes; true: go on.
    bool SettleUnsavedChanges();

    std::unique_ptr<Ui::TTabletForm> ui;
    TPenDocument* Doc = nullptr;
    bool DriverFile = true; // the loaded file is the driver's own (Apply), not another (Save)
    QString StatusText;     // the status bar's panel: the file's name, or why there is none
    std::unique_ptr<TGraphView> View; // the graph, its readout and its options
    bool FirstShow = true;
    Pen CopiedPen;
    TTabletDialogs Dialogs;
    TCommandEnv Env = SystemCommandEnv();
    std::function<void(int)> Pauses;
    QFileDialog* OpenDialogWindow = nullptr; // built at its first use
    QString LastFolder;                      // of the file last chosen in a file dialog
    QLabel* StatusPanel = nullptr;           // the status bar's one panel
    TPressureTester* Tester = nullptr;       // built at its first use
    TBackupHistoryWindow* History = nullptr; // built at its first use
    TResetNotice* ResetNotice = nullptr;
    TThresholdsNote* ThresholdsNote = nullptr; // while the shown pen's thresholds cannot be kept
};
