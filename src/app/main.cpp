// Stylarix: edits the pen-pressure curves of a graphics-tablet driver's preference file.
#include "app_start.h"
#include "application.h"
#include "form_tablet.h"

int main(int argc, char* argv[])
{
    BeginReadingFontConfiguration();
    DisableToolkitScaling();
    TApplication app(argc, argv);
    const auto windows = StartStylarix();
    windows->TabletForm->show(); // its first show loads the preference file
    return app.exec();
}
