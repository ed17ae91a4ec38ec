#pragma once
// The main window: the tablet and application lists, the pressure graph with its scales and
// labels, the tool buttons and popup menus, and the status bar naming the loaded file.

#include "tt_typedef.h"
#include "workflows.h"

#include <QWidget>
#include <cstdint>
#include <memory>

namespace Ui {
class TTabletForm;
}
class QFileDialog;
class QLabel;
class TDrawClass;
class TAboutBox;
class TFileHandler;
class TFormChoose;
class TFormEdit;
class TPrefFileLock;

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

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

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
    void RepaintScales();
    void OpenPenMenu(const QPoint& at);
    QFileDialog& OpenDialog();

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
    QLabel* StatusPanel = nullptr;           // the status bar's one panel
};
