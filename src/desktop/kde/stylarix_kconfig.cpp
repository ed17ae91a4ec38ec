// stylarix-kconfig: reads and writes the tablet groups of a kcminputrc with KDE's own KConfig.
// KConfig is built for Qt 5 here and the program for Qt 6, which cannot share a process: the
// program runs this beside it, always on a private copy of the file, and parses what it prints.
//
//   stylarix-kconfig list FILE
//     prints one JSON object: {"groups": [{"vendor", "product", "name", and each of the pressure
//     keys the group holds, as the text the file keeps}]}
//   stylarix-kconfig apply FILE VENDOR PRODUCT NAME KEY VALUE [KEY VALUE ...]
//     writes the keys into [Libinput][VENDOR][PRODUCT][NAME] of FILE, which must hold that group
//
// Only the pressure keys are ever written. Exit status 0 when done, 1 with one line on stderr
// saying why not, 2 for a wrong command line.

#include <KConfig>
#include <KConfigGroup>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>

namespace {

const QStringList PressureKeys{QStringLiteral("TabletToolPressureCurve"), QStringLiteral("TabletToolPressureRangeMin"),
                               QStringLiteral("TabletToolPressureRangeMax")};
// KWin keeps an output area only for tablet tools: a group with one and no pressure key yet is
// a stylus on KWin's default curve.
const QString ToolOnlyKey = QStringLiteral("OutputArea");
const QString Top = QStringLiteral("Libinput");

int Fail(const QString& why)
{
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    return 1;
}

bool IsNumber(const QString& text)
{
    bool ok = false;
    text.toUInt(&ok);
    return ok;
}

// KConfig reads a missing file as an empty one; here that is a mistake to be said.
bool Readable(const QString& path, QString* why)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        *why = QStringLiteral("%1 is not a readable file").arg(path);
        return false;
    }
    return true;
}

int List(const QString& path)
{
    QString why;
    if (!Readable(path, &why))
        return Fail(why);
    KConfig config(path, KConfig::SimpleConfig);
    const KConfigGroup top = config.group(Top);
    QJsonArray groups;
    for (const QString& vendor : top.groupList()) {
        if (!IsNumber(vendor))
            continue; // [Libinput][Defaults] and the like
        const KConfigGroup byVendor = top.group(vendor);
        for (const QString& product : byVendor.groupList()) {
            if (!IsNumber(product))
                continue;
            const KConfigGroup byProduct = byVendor.group(product);
            for (const QString& name : byProduct.groupList()) {
                const KConfigGroup device = byProduct.group(name);
                QJsonObject group{{QStringLiteral("vendor"), vendor},
                                  {QStringLiteral("product"), product},
                                  {QStringLiteral("name"), name}};
                bool tool = device.hasKey(ToolOnlyKey);
                for (const QString& key : PressureKeys) {
                    if (!device.hasKey(key))
                        continue;
                    group.insert(key, device.readEntry(key, QString()));
                    tool = true;
                }
                if (tool)
                    groups.append(group);
            }
        }
    }
    const QByteArray out = QJsonDocument(QJsonObject{{QStringLiteral("groups"), groups}}).toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Apply(const QStringList& args)
{
    // args: FILE VENDOR PRODUCT NAME, then pairs
    const QString& path = args[0];
    QString why;
    if (!Readable(path, &why))
        return Fail(why);
    KConfig config(path, KConfig::SimpleConfig);
    const KConfigGroup byProduct = config.group(Top).group(args[1]).group(args[2]);
    if (!byProduct.groupList().contains(args[3]))
        return Fail(QStringLiteral("there is no group [%1][%2][%3][%4]").arg(Top, args[1], args[2], args[3]));
    KConfigGroup device = byProduct.group(args[3]);
    if (device.isImmutable())
        return Fail(QStringLiteral("the group [%1][%2][%3][%4] is locked against changes").arg(Top, args[1], args[2], args[3]));
    for (int i = 4; i + 1 < args.size(); i += 2) {
        if (!PressureKeys.contains(args[i]))
            return Fail(QStringLiteral("%1 is not a pressure key").arg(args[i]));
        if (device.isEntryImmutable(args[i]))
            return Fail(QStringLiteral("the key %1 is locked against changes").arg(args[i]));
        device.writeEntry(args[i], args[i + 1]);
    }
    if (!config.sync())
        return Fail(QStringLiteral("%1 could not be written").arg(path));
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: stylarix-kconfig list FILE\n"
                         "       stylarix-kconfig apply FILE VENDOR PRODUCT NAME KEY VALUE [KEY VALUE ...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    // KConfig looks a relative name up among the user's configuration folders.
    if (args.size() >= 2)
        args[1] = QFileInfo(args[1]).absoluteFilePath();
    if (args.size() == 2 && args[0] == QLatin1String("list"))
        return List(args[1]);
    if (args.size() >= 7 && args.size() % 2 == 1 && args[0] == QLatin1String("apply")) {
        args.removeFirst();
        return Apply(args);
    }
    return Usage();
}
