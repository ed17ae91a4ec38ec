#pragma once
// The start of the program, up to the event loop: the four windows, created in order from
// their layouts (the first is the main window; the last two right after its first frame), each
// scaled once from 96 DPI to the screen's.

#include "run_beside.h"

#include <memory>

class QLocale;
class QThread;

class TAboutBox;
class TFormChoose;
class TFormEdit;
class TTabletForm;

struct TAppWindows {
    TAppWindows();
    ~TAppWindows();
    // The About box and the advanced editor, which the first frame does not need, and the
    // program's icon: made after that frame is on the screen, or now when asked first.
    void CompleteStart();
    // Declared in creation order, so they are destroyed the other way round.
    std::unique_ptr<TTabletForm> TabletForm;
    std::unique_ptr<TFormChoose> FormChoose;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TFormEdit> FormEdit;
    // Decodes the pictures and loads the image plugins meanwhile (none on Windows); waited for
    // before the windows go, so that nothing of it is left to the end of the process.
    std::unique_ptr<QThread> Preparation;
    // Draws the first picture's corner labels meanwhile (only with fontconfig); dismissed after
    // the first frame, should the picture not have asked, and waited for likewise.
    std::unique_ptr<QThread> LabelPreparation;
    // Connects to the session bus meanwhile (not on Windows); waited for likewise.
    Beside<void> BusConnection;
};

// Before the application object exists: the program scales its windows itself.
void DisableToolkitScaling();

// First thing in main: reads the system's font configuration on another thread while the
// toolkit connects to the screen, so that the first text measured does not wait for it.
void BeginReadingFontConfiguration();

// Takes the translation of the program (compiled in) and of Qt's own dialogs (where the system
// has them) for locale's languages; English, the program's own words, needs none. True when
// the program's translation was found. Replaces what an earlier call installed.
bool InstallTranslations(const QLocale& locale);

// Sets the application title, takes the system's language, routes messages to the message window, creates the main
// window and the file choice and scales them from 96 DPI to the screen's; the rest follows the first frame.
std::unique_ptr<TAppWindows> StartStylarix();
