// Pictures of curve sets in the window for the README, taken from the screen:
// shoot_import <output.png> preview. Run it under a display (Xvfb) with APPDATA pointing at a
// folder that holds a driver file.
//   preview: the import preview of a set from another computer onto the loaded file: a few
//            curves changed, one application this file lacks, one tablet the set lacks
#include "shoot_support.h"
#include "app_start.h"
#include "application.h"
#include "curve_set_preview.h"
#include "data_class.h"
#include "form_tablet.h"

#include <QTableView>
#include <cstdio>

namespace {
// The file's curves as another computer kept them: some bent otherwise, the second tablet's
// left out, and a profile this file has not (yet).
TCurveSet SetFromElsewhere(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps)
{
    APen there = pens;
    const int bends[][3] = {{0, 45, 60}, {2, 30, 52}, {5, 55, 40}, {10, 40, 65}}; // pen, middle point in %
    for (const auto& b : bends)
        if (b[0] < there.size()) {
            Pen& p = there[b[0]];
            p.P2X = p.PressureResolution * b[1] / 100;
            p.P2Y = p.PressureResolution * b[2] / 100;
        }
    TCurveSet set = CurveSetOf(there, tablets, apps);
    const QString second = tablets.value(1).TabletName;
    set.Curves.removeIf([&](const TSetCurve& c) { return c.Place.Tablet == second; });
    TSetCurve extra = set.Curves.first();
    extra.Place.Application = QStringLiteral("Comic Studio");
    set.Curves.append(extra);
    return set;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> preview\n", argv[0]);
        return 2;
    }
    DisableToolkitScaling();
    TApplication app(argc, argv);
    const auto windows = StartStylarix();
    TTabletForm& form = *windows->TabletForm;
    form.show();
    WaitUntilShown(form, 500);
    const TFileHandler* file = form.GetPrefFile();
    if (!file) {
        std::fprintf(stderr, "no file loaded\n");
        return 1;
    }
    const APen pens = file->GetPens();
    TCurveSetPreview preview(SetFromElsewhere(pens, file->GetTablets(), file->GetApps()), pens, file->GetTablets(),
                             file->GetApps(), QStringLiteral("Curves of laptop.stylarix-curves onto Wacom_Tablet.dat."), &form);
    preview.move(8, 8);
    preview.show();
    WaitUntilShown(preview);
    if (!Screen(preview.frameGeometry()).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "no picture written to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
