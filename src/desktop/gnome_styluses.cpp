// GLib alone (its key files and values), which the toolkit has loaded anyway; GIO and dconf are
// asked through gnome_settings.h.
#include "glib_owned.h"

#include "gnome_styluses.h"

#include "file_io.h"
#include "gnome_settings.h"
#include "input_file.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace {
const QString Prefix = QStringLiteral("gnome:");

const char* KeyOf(TStylusEnd end)
{
    return end == TStylusEnd::Tip ? "pressure-curve" : "eraser-pressure-curve";
}

void Say(QString* problem, const QString& text)
{
    if (!problem)
        return;
    if (!problem->isEmpty())
        *problem += QLatin1Char('\n');
    *problem += text;
}

// GSettings, when the stylus schema is installed with both keys; nullptr and why in problem.
TGnomeSettings* StylusSettings(QString* problem)
{
    QString why;
    TGnomeSettings* settings = GnomeSettings(&why);
    if (settings && settings->HasSchema(GnomeStylusSchema, KeyOf(TStylusEnd::Tip), KeyOf(TStylusEnd::Eraser)))
        return settings;
    Say(problem, settings ? QStringLiteral("GNOME's stylus settings (%1) are not installed").arg(QLatin1String(GnomeStylusSchema)) : why);
    return nullptr;
}

QByteArray PathOf(const QString& id)
{
    return QByteArray(GnomeStylusFolder) + id.toUtf8() + '/';
}

// Four whole numbers from 0 to 100, or nothing.
std::optional<TGnomeCurve> CurveOf(const TGnomeValue& value)
{
    if (!value.Numbers)
        return std::nullopt;
    TGnomeCurve curve;
    for (size_t i = 0; i < 4; ++i) {
        const int32_t n = (*value.Numbers)[i];
        if (n < 0 || n > 100)
            return std::nullopt;
        curve.Values[i] = n;
    }
    return curve;
}

// The file GIO's keyfile backend keeps, as it names it.
QString KeyfilePath()
{
    return QString::fromUtf8(g_get_user_config_dir()) + QStringLiteral("/glib-2.0/settings/keyfile");
}

// The keyfile, read through the bounded reader and parsed by GLib; an empty one where it is missing.
TKeyFile LoadKeyfile(QString* problem)
{
    TKeyFile file(g_key_file_new());
    const QString path = KeyfilePath();
    if (StandingAt(path) == Standing::Nothing)
        return file;
    const std::variant<QByteArray, QString> bytes = ReadInput(path, InputLimit::DesktopSettings);
    if (const QString* why = std::get_if<QString>(&bytes)) {
        Say(problem, QStringLiteral("Unable to read %1: %2").arg(path, *why));
        return nullptr;
    }
    const QByteArray& data = std::get<QByteArray>(bytes);
    GError* error = nullptr;
    if (!g_key_file_load_from_data(file.get(), data.constData(), gsize(data.size()), G_KEY_FILE_NONE, &error)) {
        Say(problem, QStringLiteral("%1 is not a settings keyfile: %2").arg(path, QString::fromUtf8(error->message)));
        g_error_free(error);
        return nullptr;
    }
    return file;
}

// The keyfile names a folder by its path without the slashes at either end.
QByteArray GroupOf(const QString& id)
{
    const QByteArray path = PathOf(id);
    return path.mid(1, path.size() - 2);
}

QStringList KeyfileIds(QString* problem)
{
    const TKeyFile file = LoadKeyfile(problem);
    if (!file)
        return {};
    const QByteArray prefix = QByteArray(GnomeStylusFolder).mid(1); // "org/.../stylus/"
    const TStrv groups(g_key_file_get_groups(file.get(), nullptr));
    QStringList ids;
    for (gchar** group = groups.get(); *group; ++group) {
        const QByteArray name(*group);
        if (name.startsWith(prefix) && name.size() > prefix.size() && !name.mid(prefix.size()).contains('/'))
            ids << QString::fromUtf8(name.mid(prefix.size()));
    }
    return ids;
}

QStringList DconfIds(TGnomeSettings& settings)
{
    QStringList ids;
    for (const QString& name : settings.DconfList(GnomeStylusFolder))
        if (name.endsWith(QLatin1Char('/')) && name.size() > 1)
            ids << name.chopped(1);
    return ids;
}

// Whether the keyfile on disk holds value at key of the stylus: the backend keeps a write in
// memory even when it could not put it in its file.
bool KeyfileHolds(const QString& id, const char* key, const TGnomeNumbers& numbers, QString* problem)
{
    const TKeyFile file = LoadKeyfile(problem);
    if (!file)
        return false;
    TGlibString text(g_key_file_get_value(file.get(), GroupOf(id).constData(), key, nullptr));
    if (!text)
        return false;
    TVariant kept(g_variant_parse(G_VARIANT_TYPE("ai"), text.get(), nullptr, nullptr, nullptr));
    if (!kept)
        return false;
    gsize count = 0;
    const auto* held = static_cast<const gint32*>(g_variant_get_fixed_array(kept.get(), &count, sizeof(gint32)));
    return count == 4 && std::equal(numbers.begin(), numbers.end(), held);
}
} // namespace

QString GnomeStylusId(const QString& target, QString* problem)
{
    const auto refuse = [&](const QString& why) {
        Say(problem, QStringLiteral("\"%1\" names no GNOME stylus: %2").arg(target, why));
        return QString();
    };
    if (!target.startsWith(Prefix))
        return refuse(QStringLiteral("it does not begin with \"gnome:\""));
    const QString id = target.mid(Prefix.size());
    if (id.isEmpty())
        return refuse(QStringLiteral("the stylus id after \"gnome:\" is missing"));
    // One folder of the settings path, and a name the keyfile can hold as part of a group.
    for (const QChar c : id)
        if (c == QLatin1Char('/') || c == QLatin1Char('[') || c == QLatin1Char(']') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return refuse(QStringLiteral("the stylus id holds \"/\", \"[\", \"]\" or a control character"));
    return id;
}

QString TGnomeStyluses::Kind() const
{
    return QStringLiteral("gnome");
}

std::optional<TDesktopStylus> TGnomeStyluses::Read(const QString& target, QString* problem) const
{
    const QString id = GnomeStylusId(target, problem);
    if (id.isEmpty())
        return std::nullopt;
    TGnomeSettings* settings = StylusSettings(problem);
    if (!settings)
        return std::nullopt;
    TDesktopStylus stylus;
    stylus.Target = Prefix + id;
    for (const TStylusEnd end : {TStylusEnd::Tip, TStylusEnd::Eraser}) {
        const TGnomeValue value = settings->Get(GnomeStylusSchema, PathOf(id), KeyOf(end));
        std::optional<TGnomeCurve> curve = CurveOf(value);
        if (!curve) {
            curve = TGnomeCurve{};
            Say(problem, QStringLiteral("%1: %2 holds %3, not four whole numbers from 0 to 100; taken as %4")
                             .arg(stylus.Target, QLatin1String(KeyOf(end)), value.Printed, curve->Text()));
        }
        (end == TStylusEnd::Tip ? stylus.Tip : stylus.Eraser) = *curve;
    }
    return stylus;
}

QList<TDesktopStylus> TGnomeStyluses::Styluses(QString* problem) const
{
    // Without the schema there is nothing to read them with, and nothing to tell either.
    TGnomeSettings* settings = StylusSettings(nullptr);
    if (!settings)
        return {};
    // GSettings lists no relocatable paths: the database it writes to is asked for the folders.
    const QByteArray backend = settings->BackendName();
    QStringList ids;
    if (backend == "GKeyfileSettingsBackend")
        ids = KeyfileIds(problem);
    else if (backend == "DConfSettingsBackend")
        ids = DconfIds(*settings);
    std::sort(ids.begin(), ids.end());
    QList<TDesktopStylus> styluses;
    for (const QString& id : ids) {
        QString why;
        const QString target = Prefix + id;
        if (GnomeStylusId(target, nullptr).isEmpty())
            continue; // a folder no stylus id names, not written by a desktop
        if (std::optional<TDesktopStylus> stylus = Read(target, &why))
            styluses << *stylus;
        if (!why.isEmpty())
            Say(problem, why);
    }
    return styluses;
}

QString TGnomeStyluses::Write(const QString& target, TStylusEnd end, const TDesktopCurve& curve)
{
    const auto* gnome = std::get_if<TGnomeCurve>(&curve);
    if (!gnome)
        return QStringLiteral("%1 takes a GNOME curve, four whole numbers from 0 to 100").arg(target);
    for (const int32_t v : gnome->Values)
        if (v < 0 || v > 100)
            return QStringLiteral("%1 is not four whole numbers from 0 to 100").arg(gnome->Text());
    QString problem;
    const QString id = GnomeStylusId(target, &problem);
    if (id.isEmpty())
        return problem;
    TGnomeSettings* settings = StylusSettings(&problem);
    if (!settings)
        return problem;
    const QByteArray path = PathOf(id);
    const char* key = KeyOf(end);
    const QString where = QStringLiteral("%1 at %2").arg(QLatin1String(key), QString::fromUtf8(path));
    if (!settings->IsWritable(GnomeStylusSchema, path, key))
        return QStringLiteral("GSettings may not write %1: it is locked, or its database cannot be written").arg(where);
    const TGnomeNumbers numbers{gnome->Values[0], gnome->Values[1], gnome->Values[2], gnome->Values[3]};
    if (!settings->Set(GnomeStylusSchema, path, key, numbers))
        return QStringLiteral("GSettings refused to write %1").arg(where);
    // GSettings tells no failure: what the database holds after the write is asked instead.
    const TGnomeValue now = settings->Get(GnomeStylusSchema, path, key);
    if (now.Numbers != numbers)
        return QStringLiteral("the settings database did not keep %1 (it holds %2)").arg(where, now.Printed);
    if (settings->BackendName() == "GKeyfileSettingsBackend" && !KeyfileHolds(id, key, numbers, &problem))
        return QStringLiteral("%1 was not written to %2%3")
            .arg(where, KeyfilePath(), problem.isEmpty() ? QString() : QStringLiteral(": ") + problem);
    return {};
}
