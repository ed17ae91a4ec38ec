#pragma once
// The main window: the tablet and application lists, the pressure graph with its scales and
// labels, the tool buttons and popup menus, and the status bar naming the loaded file.

#include "tt_typedef.h"
#include "workflows.h"

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class TTabletForm;
}
class QFileDialog;
class QLabel;
class QUndoStack;
struct CurveShape;
class TDrawClass;
class TAboutBox;
class TFileHandler;
class TFormChoose;
class TFormEdit;
class TPrefFileLock;
class TPressureTester;
class TBackupHistoryWindow;

class TTabletForm : public QWidget {
    Q_OBJECT
public:
    explicit TTabletForm(QWidget* parent = nullptr); // runs FormCreate
    ~TTabletForm() override;                         // runs FormDestroy

    // The file-choice dialog that LoadPreferences shows when several system files exist.
    void SetChoiceDialog(TFormChoose* dialog);
    // The advanced editor and the About box, created at start-up beside this window.
    void SetEditor(TFormEdit* editor);
    void SetAboutBox(TAboutBox* about);
    // What the writing commands use from outside: the system's services and clock unless a test
    // gives others, and pauses that pass as the progress window's own unless given a clock.
    void SetCommandEnv(const TCommandEnv& env, std::function<void(int milliseconds)> pauses = {});

    // Finds (or asks for) the preference file, reads it and fills the window.
    void LoadPreferences(bool useDialog, bool reload);
    bool IsFileValid() const;

    // Window states.
    void EnableControls();   // loaded, system-file mode
    void DisableControls();  // no tablet
    void SwitchToFileMode(); // loaded, other file

    // Command and event handlers.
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
    void PMShapeClick(const CurveShape& shape);

    // Undo and redo of curve edits (form_tablet_undo.cpp).
    void PMUndoClick();
    void PMRedoClick();
    QUndoStack* GetUndoStack() const { return UndoStack; }

    // Unsaved changes (form_tablet_unsaved.cpp): the shown curves differ from the file's as last
    // read or written.
    bool HasUnsavedChanges() const;

    // Curve files and curves as text on the clipboard (form_tablet_files.cpp). Import and
    // paste fit the curve to the shown pen's resolution, as one undoable step.
    void PMExportClick();
    void PMImportClick();
    void PMCopyTextClick();
    void PMPasteTextClick();

    // The pressure tester (form_tablet_tester.cpp).
    void PMTestPressureClick();
    // Shows the eraser (or tip) end of the shown application, as a person would choose it;
    // false when the application has no such pen.
    bool ShowToolEnd(bool eraser);
    // "Profile (Tip)" of the row shown, or nothing.
    QString GetShownRowText() const;

    // The backup history (form_tablet_history.cpp).
    void MenuMHistoryClick();
    // Asks, settles unsaved changes, restores backup over the loaded file as the backup point's
    // restore does, and reads the file again; true when it was restored.
    bool RestoreBackupFile(const QString& backup, const QString& description);

    // Menus, About, home page and the driver's utility (form_tablet_tools.cpp).
    void BtSettingsClick();
    void BtAdvSettingsClick();
    void MenuMToolClick();
    void MenuMHomeClick();
    void MenuMAboutClick();

    // Read-only state, for tests and the commands that build on it.
    int32_t GetActiveTablet() const { return ActiveTablet; }
    int32_t GetActivePen() const { return ActivePen; }
    QString GetPrefFileName() const { return PrefFileName; }
    const TFileHandler* GetPrefFile() const { return PrefFile.get(); }
    TDrawClass* GetGraph() const { return Graph.get(); }
    QString GetStatusText() const;

signals:
    // A file was read (again), or none could be.
    void PreferencesLoaded();
    // Another row is shown, or the shown curves changed: an edit, an undo, a write.
    void ShownCurveChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void ConnectHandlers();
    void SetPictures();
    void ChooseSystemFile();
    void TakeBackupPoint();
    // Holds the lock and settles a change on disk before a write; false: write nothing.
    bool ReadyToWrite(TPrefFileLock& lock);
    // Lets the user say whose an unrecorded backup point from an earlier version is; false: not
    // this file's.
    bool ClaimOldBackupPoint();
    void ShowStatus();
    void CopyCaptions();
    // The readout above the graph taken afresh from the curve as drawn now.
    void RefreshReadout();
    void ImagePointerLeft();
    void ClearReadout();
    void KeepReadoutApart();
    void RepaintScales();
    void OpenPenMenu(const QPoint& at);
    QFileDialog& OpenDialog();
    // Where the file dialogs start: the folder last chosen in one, else the user's documents.
    QString DialogFolder() const;
    void RememberFolder(const QString& chosenFile);
    // The writes themselves, after their confirmation (form_tablet_commands.cpp); true when
    // the file now holds the shown curves.
    bool ApplyNow();
    bool SaveNow();
    bool QuickSaveNow();
    // The lock, the changed-file question, the write and its one message, for each of the above.
    using TWriteCommand = TOutcome (*)(TFileHandler&, const QString&, const APen&, TProgress&, const TCommandEnv&);
    bool WriteCurves(TWriteCommand command, TProgress& progress, const QString& failed);
    void MarkWritten(const APen& pens);
    void ShowWrittenStatus(bool applied, const QString& backup);

    void BuildShapeMenu();
    void BuildCurveFileMenu();
    void BuildTesterAndHistoryItems();
    // Takes a curve document into the shown pen as the step what; from names the source in the
    // refusal. False, changing nothing, when it holds no usable curve.
    bool TakeCurve(const QByteArray& text, const QString& what, const QString& from);
    // Whether the targets of pens keep the rule for curve values; if not, says why on behalf of
    // the command named what, and the caller changes nothing.
    bool CurvesKeepRule(const APen& pens, const QList<int>& targets, const QString& what);
    // The restore itself, after the questions: lock, progress window, reload. True when the
    // backup was written over the file.
    bool RunRestore(const QString& backup);
    // Undo (form_tablet_undo.cpp).
    void BuildEditMenu();
    void BeginEdit();
    void EndEdit(const QString& what);
    void RecordStep(const QString& what, const APen& before, const QList<int>& touched);
    void PutPenValues(const QList<std::pair<int32_t, Pen>>& values, int32_t shown);
    void ShowPen(int32_t index);
    void ImageArrowDown(int dx, int dy, bool shift, bool autoRepeat);
    void ImageArrowUp(bool autoRepeat);
    void ImageFocusChanged(bool in);
    bool ImageTab(bool forward);
    void ForgetEdits(const APen& saved);

    // Unsaved changes (form_tablet_unsaved.cpp).
    void ShowUnsavedMark();
    // Asks Apply/Save, Discard or Cancel when there are unsaved changes; true: go on.
    bool SettleUnsavedChanges();

    std::unique_ptr<Ui::TTabletForm> ui;
    std::unique_ptr<TFileHandler> PrefFile;
    int32_t ActiveTablet = -1;
    int32_t ActivePen = -1;
    QString PrefFileName;
    std::unique_ptr<TDrawClass> Graph;
    bool FirstShow = true;
    Pen CopiedPen;
    TFormChoose* FormChoose = nullptr;
    TFormEdit* FormEdit = nullptr;
    TAboutBox* AboutBox = nullptr;
    TCommandEnv Env = SystemCommandEnv();
    std::function<void(int)> Pauses;
    QFileDialog* OpenDialogWindow = nullptr; // built at its first use
    QString LastFolder;                      // of the file last chosen in a file dialog
    QLabel* StatusPanel = nullptr;           // the status bar's one panel
    QUndoStack* UndoStack = nullptr;
    APen SavedPens;       // the curves as last read or written
    APen EditBefore;      // the pens when the running drag or held key began
    bool Editing = false; // a drag or a held arrow key is under way
    std::optional<QPoint> PointerAt; // over the graph image, while it is
    TPressureTester* Tester = nullptr;       // built at its first use
    TBackupHistoryWindow* History = nullptr; // built at its first use
};
