/*
 * Loads the GNOME settings library once and shares its instance. The load runs either ahead of
 * time, started by BeginLoadingGnomeSettings, or inside the first GnomeSettings call; both go
 * through one locked State, so it happens a single time.
 */
#include "gnome_settings.h"

#include "program_files.h"
#include "run_beside.h"

#include <QLibrary>

#include <mutex>
#include <optional>

namespace {
struct Loaded {
    TGnomeSettings* Settings = nullptr;
    QString Problem;
};

QString LibraryPath()
{
    return ProgramFile(QStringLiteral(STYLARIX_GNOME_SETTINGS_NAME), QStringLiteral(STYLARIX_GNOME_SETTINGS_BUILT),
                       TProgramFileKind::Library);
}

Loaded Load()
{
    // Never unloaded: GIO keeps threads and types of its own once started.
    QLibrary library(LibraryPath());
    library.setLoadHints(QLibrary::PreventUnloadHint);
    using Entry = TGnomeSettings* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(GnomeSettingsEntry));
    if (!entry)
        return {nullptr, QStringLiteral("GNOME's settings could not be read: %1").arg(library.errorString())};
    TGnomeSettings* settings = entry();
    // Done within the load, so a load begun ahead takes this wait off the first caller too.
    settings->Prepare();
    return {settings, {}};
}

struct State {
    std::mutex Lock;
    Beside<Loaded> Pending;
    std::optional<Loaded> Done;
};

State& Shared()
{
    static State state;
    return state;
}
} // namespace

TGnomeSettings* GnomeSettings(QString* problem)
{
    State& s = Shared();
    const std::lock_guard hold(s.Lock);
    // A failed load is kept as well: later calls return nullptr with the same problem and do not
    // try again.
    if (!s.Done)
        s.Done = s.Pending.Started() ? s.Pending.Get() : Load();
    if (!s.Done->Settings && problem)
        *problem = s.Done->Problem;
    return s.Done->Settings;
}

void BeginLoadingGnomeSettings()
{
    State& s = Shared();
    const std::lock_guard hold(s.Lock);
    if (!s.Done && !s.Pending.Started())
        s.Pending = RunBeside(Load);
}
