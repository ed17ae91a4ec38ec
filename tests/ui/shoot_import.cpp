// Pictures of curve sets in the window for the README, taken from the screen:
// shoot_import <output.png> preview|notice. Run it under a display (Xvfb) with APPDATA pointing at
// a folder that holds a driver file.
//   preview: the import preview of a set from another computer onto the loaded file: a few
//            curves changed, one application this file lacks, one tablet the set lacks
//   notice:  the main window after a load that finds other curves than Stylarix applied
#include "shoot_support.h"
#include "app_start.h"
#include "application.h"
#include "modal_seam.h"
#include "applied_sets.h"
#include "data_class.h"
#include "data_class_xml.h"
#include "form_tablet.h"
#include "pen_document.h"
#include "system_files.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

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

// Opens the set chosen, and takes the picture of the preview instead of waiting for a person.
class ShootingSeam : public TModalSeam {
public:
    QString SetFile;
    QPixmap Picture;
    std::optional<QString> RunOpenDialog(QFileDialog&) override { return SetFile; }
    int RunDialog(QDialog& dialog) override
    {
        dialog.move(8, 8);
        dialog.show();
        WaitUntilShown(dialog);
        Picture = Screen(dialog.frameGeometry());
        return QDialog::Rejected;
    }
};

bool Save(const QPixmap& picture, const char* name)
{
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(name))) {
        std::fprintf(stderr, "no picture written to %s\n", name);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> preview|notice\n", argv[0]);
        return 2;
    }
    const QByteArray what = argv[2];
    DisableToolkitScaling();
    TApplication app(argc, argv);
    if (what == "notice") {
        // Stylarix applied other curves to three pens; the driver has put its own back since.
        TXMLHandler driver(SystemFileName(0));
        APen applied = driver.GetPens();
        for (int i : {0, 2, 5})
            applied[i].P2Y = applied[i].PressureResolution * 7 / 10;
        RecordApplied(SystemFileName(0), applied, driver.GetTablets(), driver.GetApps(),
                      QDateTime(QDate(2026, 12, 14), QTime(18, 42)));
    }
    const auto windows = StartStylarix();
    TTabletForm& form = *windows->TabletForm;
    form.show();
    WaitUntilShown(form);
    if (what == "notice")
        return Save(Screen(form.frameGeometry()), argv[1]) ? 0 : 1;

    // A set from another computer, chosen in the gear menu's "Import curves...".
    const TFileHandler* file = form.GetDocument()->File();
    if (!file) {
        std::fprintf(stderr, "no file loaded\n");
        return 1;
    }
    ShootingSeam seam;
    seam.SetFile = QFileInfo(SystemFileName(0)).absolutePath() + QStringLiteral("/laptop.stylarix-curves");
    QFile set(seam.SetFile);
    if (!set.open(QIODevice::WriteOnly)
        || set.write(CurveSetText(SetFromElsewhere(file->GetPens(), file->GetTablets(), file->GetApps()))) <= 0)
        return 1;
    set.close();
    SetModalSeam(&seam);
    form.findChild<QAction*>(QStringLiteral("MenuMImportAll"))->trigger();
    SetModalSeam(nullptr);
    return Save(seam.Picture, argv[1]) ? 0 : 1;
}
