#pragma once
// What the window benchmarks share: questions answered without a modal loop, a private place
// holding the generated 5 MB driver file, and a main that runs the benchmarks offscreen.

#include "app_dir.h"
#include "messages.h"
#include "modal_seam.h"
#include "offscreen_main.h"
#include "prefs_generator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// No question is expected; if one came, it would be answered No without a modal loop.
class NoModals : public TModalSeam {
public:
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    int AskChoice(QWidget*, const QString&, const QString&, const QStringList&, int, int escape) override { return escape; }
    void ShowError(QWidget*, const QString&, const QString&) override {}
    void ShowPlain(const QString&) override {}
};

inline void WriteBenchFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

// The program's folder and APPDATA inside dir, the generated 5 MB file as the driver's own
// (twelve other settings beside each curve: 3,000+ pens), no question asked and no message
// shown. Returns the file's bytes.
inline QByteArray PlaceGeneratedDriverFile(const QTemporaryDir& dir, NoModals& modals)
{
    QDir(dir.path()).mkpath(QStringLiteral("app/Backup"));
    QDir(dir.path()).mkpath(QStringLiteral("appdata/WTablet"));
    SetAppDir(dir.path() + QStringLiteral("/app"));
    qputenv("APPDATA", QDir::toNativeSeparators(dir.path() + QStringLiteral("/appdata")).toLocal8Bit());
    GeneratedShape shape;
    shape.OtherSettings = 12;
    const std::string generated = GeneratePreferenceFile(ShapeForSize(5'000'000, shape));
    const QByteArray bytes(generated.data(), qsizetype(generated.size()));
    WriteBenchFile(dir.path() + QStringLiteral("/appdata/WTablet/Wacom_Tablet.dat"), bytes);
    SetModalSeam(&modals);
    SetMessageHandler([](const QString&) {});
    return bytes;
}
