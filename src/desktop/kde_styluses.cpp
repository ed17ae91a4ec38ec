/*
 * Reads the tablet groups of a kcminputrc into styluses and writes one stylus's curve back,
 * leaving the parsing and editing to a helper process that works on a temporary copy. A read goes
 * from the file's bytes to the copy, the helper's JSON, group values and then curves. A write
 * lists the copy, applies three keys, lists it again to check them, and replaces the real file
 * only if it still holds the bytes read at the start. KWin is told last, so a failure on the bus
 * changes the note and not the result of the write.
 */
#include "kde_styluses.h"

#include "file_io.h"
#include "file_stamp.h"
#include "input_file.h"
#include "program_files.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

const QString HelperName = QStringLiteral("stylarix-kconfig");
// These three names are also the member names in the helper's JSON and the keys its apply command
// accepts, so they must match the helper's spelling exactly.
const QString CurveKey = QStringLiteral("TabletToolPressureCurve");
const QString MinKey = QStringLiteral("TabletToolPressureRangeMin");
const QString MaxKey = QStringLiteral("TabletToolPressureRangeMax");

// KWin's input devices on the session bus (KWin's libinput backend).
const QString KWinService = QStringLiteral("org.kde.KWin");
const QString ManagerPath = QStringLiteral("/org/kde/KWin/InputDevice");
const QString ManagerInterface = QStringLiteral("org.kde.KWin.InputDeviceManager");
const QString DeviceInterface = QStringLiteral("org.kde.KWin.InputDevice");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int BusWait = 5000; // ms; KWin answers at once or is stuck

// Bounds on the helper: it reads a file of kilobytes, so these are only there for a stuck one.
constexpr int HelperStartWait = 10000, HelperRunWait = 30000; // ms
// Twice the size accepted for the file itself, which leaves room for the JSON names and escapes
// around the values.
constexpr qint64 HelperOutputLimit = InputLimit::DesktopInputSettings * 2;

// One device group, all as text. An empty optional means that the key is absent, which is not the
// same as a key with an empty value.
struct TKdeGroup {
    QString Vendor, Product, Name;
    std::optional<QString> Curve, Min, Max;
    QString Shown() const { return QStringLiteral("[Libinput][%1][%2][%3]").arg(Vendor, Product, Name); }
};

// Compares the device only and leaves out curve and range, so a group is found whatever values it
// holds. The ids are compared as text: 1386 and 01386 are different groups.
bool Same(const TKdeGroup& a, const TKdeGroup& b)
{
    return a.Vendor == b.Vendor && a.Product == b.Product && a.Name == b.Name;
}

struct TKdeTarget {
    QString Vendor, Product, Name;
};

// Splits at the first two slashes only, so a device name may hold slashes itself: kde:1386/890/Pen
// A/B gives vendor 1386, product 890 and name "Pen A/B". The ids must read as unsigned numbers and
// the name must not be empty, or the result is nullopt.
std::optional<TKdeTarget> ParseTarget(const QString& target)
{
    if (!target.startsWith(QLatin1String("kde:")))
        return std::nullopt;
    const QString rest = target.mid(4);
    const qsizetype first = rest.indexOf('/');
    // Without a first slash this is -1 as well, so the one test below covers both missing
    // separators.
    const qsizetype second = first < 0 ? -1 : rest.indexOf('/', first + 1);
    if (second < 0)
        return std::nullopt;
    TKdeTarget parsed{rest.left(first), rest.mid(first + 1, second - first - 1), rest.mid(second + 1)};
    bool vendor = false, product = false;
    parsed.Vendor.toUInt(&vendor);
    parsed.Product.toUInt(&product);
    if (!vendor || !product || parsed.Name.isEmpty())
        return std::nullopt;
    return parsed;
}

// Without the build macro the second path is empty, and ProgramFile then gives the path beside the
// program even if nothing is there. Run is what reports a missing helper.
QString DefaultHelper()
{
#ifdef STYLARIX_KCONFIG_BUILT
    const QString built = QStringLiteral(STYLARIX_KCONFIG_BUILT);
#else
    const QString built;
#endif
    return ProgramFile(HelperName, built, TProgramFileKind::Program);
}

// Borrows the array's memory: the view holds only while the array lives unchanged.
std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

// A private folder holding a copy of kcminputrc's bytes, for the helper to work on.
class TPrivateCopy {
public:
    // Throws when the folder cannot be made, so it is constructed inside a try block. The folder
    // goes with this object, so whatever the helper left in the copy must be read before it is
    // destroyed.
    explicit TPrivateCopy(const QByteArray& bytes)
    {
        if (!Folder.isValid())
            throw FileError("No private temporary folder could be made: " + Folder.errorString().toStdString());
        Path = Folder.path() + QStringLiteral("/kcminputrc");
        WriteFileSafely(Path, TWriteMode::NewOnly, [&](ByteSink& out) { out.Append(View(bytes)); });
    }
    const QString& Name() const { return Path; }

private:
    QTemporaryDir Folder;
    QString Path;
};

// Starts a new helper process for each call and keeps nothing between calls but the path. Both
// methods return nullopt on failure and then set why, which must not be null.
class TKdeRun {
public:
    explicit TKdeRun(const QString& helper)
        : Helper(helper)
    {
    }

    // What the helper printed, or nothing with why.
    std::optional<QByteArray> Run(const QStringList& arguments, QString* why) const
    {
        // Tested before the start so that the message can name the path that was tried.
        if (!QFileInfo(Helper).isExecutable()) {
            *why = QStringLiteral("the KDE settings helper %1 is missing beside the program").arg(QDir::toNativeSeparators(Helper));
            return std::nullopt;
        }
        QProcess process;
        process.setProgram(Helper);
        process.setArguments(arguments);
        // Gives the helper an immediate end of input, so it cannot hang waiting for some.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QIODevice::ReadOnly);
        if (!process.waitForStarted(HelperStartWait)) {
            *why = QStringLiteral("the KDE settings helper could not be started: %1").arg(process.errorString());
            return std::nullopt;
        }
        // Blocks the calling thread, but QProcess goes on draining the output pipes meanwhile, so
        // a long listing cannot stall the helper on a full pipe.
        if (!process.waitForFinished(HelperRunWait)) {
            process.kill();
            // Waits for the kill to take effect, so that the QProcess is not destroyed while its
            // process still runs.
            process.waitForFinished(HelperStartWait);
            *why = QStringLiteral("the KDE settings helper did not finish");
            return std::nullopt;
        }
        const QByteArray out = process.readAllStandardOutput();
        const QString err = QString::fromLocal8Bit(process.readAllStandardError().left(4096)).trimmed();
        // The exit code means nothing after a crash, so this comes before the code is looked at.
        if (process.exitStatus() != QProcess::NormalExit) {
            *why = QStringLiteral("the KDE settings helper stopped: %1").arg(process.errorString());
            return std::nullopt;
        }
        if (process.exitCode() != 0) {
            // KConfig's own warnings come first; the helper's reason is its last line.
            const QString last = err.section('\n', -1).trimmed();
            *why = last.isEmpty() ? QStringLiteral("the KDE settings helper failed (status %1)").arg(process.exitCode()) : last;
            return std::nullopt;
        }
        if (out.size() > HelperOutputLimit) {
            *why = QStringLiteral("the KDE settings helper printed more than a kcminputrc can hold");
            return std::nullopt;
        }
        return out;
    }

    // The tablet-tool groups of the file at path, as the helper lists them.
    std::optional<QList<TKdeGroup>> List(const QString& path, QString* why) const
    {
        const std::optional<QByteArray> out = Run({QStringLiteral("list"), path}, why);
        if (!out)
            return std::nullopt;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(*out, &error);
        // A document that failed to parse gives an empty object and an undefined value here, so
        // the lookup may stand before the checks.
        const QJsonValue groups = document.object().value(QLatin1String("groups"));
        if (error.error != QJsonParseError::NoError || !document.isObject() || !groups.isArray()) {
            *why = QStringLiteral("the KDE settings helper printed no list of groups");
            return std::nullopt;
        }
        QList<TKdeGroup> read;
        for (const QJsonValue& value : groups.toArray()) {
            const QJsonObject group = value.toObject();
            // An absent key and a value that is not a string both give nullopt.
            auto text = [&](const QString& key) -> std::optional<QString> {
                const QJsonValue v = group.value(key);
                return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
            };
            const std::optional<QString> vendor = text(QStringLiteral("vendor")), product = text(QStringLiteral("product")),
                                         name = text(QStringLiteral("name"));
            // One group without its device fails the whole listing. A missing curve or range key
            // is normal and stays an empty optional.
            if (!vendor || !product || !name) {
                *why = QStringLiteral("the KDE settings helper printed a group without its device");
                return std::nullopt;
            }
            read.append({*vendor, *product, *name, text(CurveKey), text(MinKey), text(MaxKey)});
        }
        return read;
    }

private:
    QString Helper;
};

// The curve a group keeps; a key it lacks has KWin's default.
std::variant<TKdeCurve, QString> CurveOf(const TKdeGroup& group)
{
    // Only absent keys get a default. A key that is present but malformed is passed on as it is,
    // and the QString alternative of the result then carries the reason.
    return KdeCurveFromText(group.Curve.value_or(QString()), group.Min.value_or(QStringLiteral("0")),
                            group.Max.value_or(QStringLiteral("1")));
}

// Calls the standard properties interface of a KWin object and blocks for at most BusWait. An
// error or a timeout comes back as a message too, so callers test for ReplyMessage before they
// read the arguments.
QDBusMessage PropertyCall(const QString& path, const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(KWinService, path, Properties, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, BusWait);
}

// Tells KWin the device's new values, so that it applies them now; what came of it.
QString TellKWin(const TKdeTarget& device, const TKdeCurve& curve)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(KWinService).value())
        return QString::fromLatin1(KdeNote::NoKWin);
    const QDBusMessage listed = PropertyCall(ManagerPath, QStringLiteral("Get"), {ManagerInterface, QStringLiteral("devicesSysNames")});
    if (listed.type() != QDBusMessage::ReplyMessage || listed.arguments().isEmpty())
        return QStringLiteral("KWin did not list its input devices (%1): it takes the new values when it next starts.")
            .arg(listed.errorMessage());
    // Get wraps its result in a D-Bus variant, which has to be opened before the list can be read.
    const QStringList sysNames = listed.arguments().constFirst().value<QDBusVariant>().variant().toStringList();
    bool found = false;
    for (const QString& sysName : sysNames) {
        // A system name is the last part of the device's object path: event5 gives
        // /org/kde/KWin/InputDevice/event5.
        const QString path = ManagerPath + '/' + sysName;
        const QDBusMessage all = PropertyCall(path, QStringLiteral("GetAll"), {DeviceInterface});
        if (all.type() != QDBusMessage::ReplyMessage || all.arguments().isEmpty())
            continue; // gone meanwhile
        const QVariantMap is = qdbus_cast<QVariantMap>(all.arguments().constFirst());
        // The bus gives the ids as numbers and the target holds text, so they are compared in
        // plain decimal form.
        if (!is.value(QStringLiteral("tabletTool")).toBool() || is.value(QStringLiteral("name")).toString() != device.Name
            || QString::number(is.value(QStringLiteral("vendor")).toUInt()) != device.Vendor
            || QString::number(is.value(QStringLiteral("product")).toUInt()) != device.Product)
            continue;
        // The search goes on after a match, so a second connected device with the same ids and
        // name gets the values too.
        found = true;
        const std::pair<QString, QVariant> values[] = {{QStringLiteral("pressureCurve"), curve.CurveText()},
                                                       {QStringLiteral("pressureRangeMin"), curve.RangeMin},
                                                       {QStringLiteral("pressureRangeMax"), curve.RangeMax}};
        // The properties are set one at a time and the first refusal ends the call: if
        // pressureRangeMin is refused, pressureCurve has already been set. The file holds all
        // three by then.
        for (const auto& [property, value] : values) {
            // Set takes a variant as its third argument. Without the QDBusVariant the value would
            // go out under its own type and not fit the method's signature.
            const QDBusMessage set = PropertyCall(path, QStringLiteral("Set"),
                                                  {DeviceInterface, property, QVariant::fromValue(QDBusVariant(value))});
            if (set.type() != QDBusMessage::ReplyMessage)
                return QStringLiteral("KWin did not take %1 at once (%2): it takes the new values when it next starts.")
                    .arg(property, set.errorMessage());
        }
    }
    return QString::fromLatin1(found ? KdeNote::KWinTook : KdeNote::NotConnected);
}

} // namespace

// The reverse of ParseTarget. Nothing is escaped, because the name comes last and may hold
// slashes. The three texts go in with one arg call, so a %1 inside a name stays as it is.
QString KdeTarget(const QString& vendor, const QString& product, const QString& name)
{
    return QStringLiteral("kde:%1/%2/%3").arg(vendor, product, name);
}

// Only settles the two paths. Neither is checked here, so a missing helper shows when it is first
// run.
TKdeStyluses::TKdeStyluses(QString helper, QString config)
    : Helper(helper.isEmpty() ? DefaultHelper() : std::move(helper))
    , Config(config.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kcminputrc")
                              : std::move(config))
{
}

// An empty list can mean that nothing is set up or that the read failed; problem, cleared on
// entry, tells them apart. A group whose values make no curve is left out and named in problem,
// while the others are still listed.
QList<TDesktopStylus> TKdeStyluses::Styluses(QString* problem) const
{
    auto fail = [&](const QString& why) {
        if (problem)
            *problem = QStringLiteral("KDE's tablet settings in %1 could not be read: %2").arg(QDir::toNativeSeparators(Config), why);
        return QList<TDesktopStylus>{};
    };
    if (problem)
        problem->clear();
    if (StandingAt(Config) == Standing::Nothing)
        return {}; // not a KDE user, or no device was ever set up
    const std::variant<QByteArray, QString> bytes = ReadInput(Config, InputLimit::DesktopInputSettings);
    if (const auto* why = std::get_if<QString>(&bytes))
        return fail(*why);
    QString why;
    std::optional<QList<TKdeGroup>> groups;
    try {
        const TPrivateCopy copy(std::get<QByteArray>(bytes));
        groups = TKdeRun(Helper).List(copy.Name(), &why);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    if (!groups)
        return fail(why);
    QList<TDesktopStylus> styluses;
    QStringList unread;
    for (const TKdeGroup& group : *groups) {
        const std::variant<TKdeCurve, QString> curve = CurveOf(group);
        if (const auto* bad = std::get_if<QString>(&curve)) {
            unread << QStringLiteral("%1: %2").arg(group.Shown(), *bad);
            continue;
        }
        const TKdeCurve& kde = std::get<TKdeCurve>(curve);
        // The curve goes in twice, since the device has one for both ends.
        styluses.append({KdeTarget(group.Vendor, group.Product, group.Name), group.Name, kde, kde, true});
    }
    if (!unread.isEmpty() && problem)
        *problem = QStringLiteral("Some of KDE's tablet settings in %1 are not a pressure curve: %2")
                       .arg(QDir::toNativeSeparators(Config), unread.join(QStringLiteral("; ")));
    return styluses;
}

// Returns an empty string on success and otherwise the reason. Note is set only at the end, so
// after a failed write it still tells of the last successful one.
QString TKdeStyluses::Write(const QString& target, TStylusEnd, const TDesktopCurve& curve)
{
    // The end does not matter: KWin keeps one curve for the whole device.
    const std::optional<TKdeTarget> device = ParseTarget(target);
    if (!device)
        return QStringLiteral("\"%1\" is not a KDE stylus: it reads kde:<vendor>/<product>/<device name>").arg(target);
    const auto* kde = std::get_if<TKdeCurve>(&curve);
    if (!kde)
        return QStringLiteral("A KDE stylus takes a KDE curve.");
    const QString shown = QDir::toNativeSeparators(Config);
    // Serves twice: as the arguments of apply, and as the state the copy must show afterwards.
    const TKdeGroup wanted{device->Vendor, device->Product, device->Name, kde->CurveText(), kde->RangeMinText(), kde->RangeMaxText()};
    try {
        // The bytes the new values are placed into, and the file they were read from.
        const QByteArray before = ReadInputFile(Config, InputLimit::DesktopInputSettings);
        TStampHash read;
        read.Add(View(before));
        // Stands for the bytes this edit starts from; LastLook compares the file on disk with it.
        const uint64_t readHash = read.Value();

        const TPrivateCopy copy(before);
        const TKdeRun helper(Helper);
        QString why;
        // Only a group listed as a tablet is written: never a mouse's or a keyboard's.
        const std::optional<QList<TKdeGroup>> groups = helper.List(copy.Name(), &why);
        if (!groups)
            return QStringLiteral("%1 was not written: %2.").arg(shown, why);
        if (std::none_of(groups->begin(), groups->end(), [&](const TKdeGroup& g) { return Same(g, wanted); }))
            return QStringLiteral("%1 was not written: it holds no tablet %2.").arg(shown, wanted.Shown());
        if (!helper.Run({QStringLiteral("apply"), copy.Name(), wanted.Vendor, wanted.Product, wanted.Name, CurveKey,
                         *wanted.Curve, MinKey, *wanted.Min, MaxKey, *wanted.Max},
                        &why))
            return QStringLiteral("%1 was not written: %2.").arg(shown, why);
        // What goes over the file is what KConfig made of the copy: it must hold the new values.
        const std::optional<QList<TKdeGroup>> after = helper.List(copy.Name(), &why);
        if (!after)
            return QStringLiteral("%1 was not written: %2.").arg(shown, why);
        // The texts must match exactly, not just as numbers. A key that was not stored is an empty
        // optional and so never equals the wanted one.
        const bool kept = std::any_of(after->begin(), after->end(), [&](const TKdeGroup& g) {
            return Same(g, wanted) && g.Curve == wanted.Curve && g.Min == wanted.Min && g.Max == wanted.Max;
        });
        if (!kept)
            return QStringLiteral("%1 was not written: KConfig did not keep the new values of %2.").arg(shown, wanted.Shown());
        // Read under the same limit as the original, and while the copy still exists.
        const QByteArray result = ReadInputFile(copy.Name(), InputLimit::DesktopInputSettings);

        // A link the file is named by stays a link: the file it names is the one replaced.
        const QFileInfo info(Config);
        const QString written = info.isSymLink() ? info.canonicalFilePath() : Config;
        // Filled by one hook and read by the other, both by reference, so it has to outlive the
        // WriteFileSafely call.
        std::optional<TSeenFile> seen;
        TWriteHooks hooks;
        hooks.BeforeReplace = [&] { seen = SeeFile(written); };
        hooks.LastLook = [&] {
            // Size and hash show whether the file seen still holds the bytes that were edited, and
            // StillStands compares the path with that look once more. If another program saved its
            // settings while the helper ran, the hash differs and the throw keeps its changes from
            // being overwritten.
            if (!seen || seen->Size != before.size() || seen->Hash != readHash || !StillStands(written, *seen))
                throw FileError("The file on disk changed while the new values were being placed: " + shown.toStdString()
                                + " was not written; write again.");
        };
        WriteFileSafely(written, TWriteMode::Replace, [&](ByteSink& out) { out.Append(View(result)); }, hooks);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // Reached only once the file is replaced. Whatever KWin answers goes into the note, and the
    // write still counts as done.
    Note = QString::fromLatin1(KdeNote::SharedCurve) + ' ' + TellKWin(*device, *kde);
    return {};
}
