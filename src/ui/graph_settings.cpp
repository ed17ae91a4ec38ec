/*
 * Turns three booleans into "1"/"0" entries of one INI section and back, and fetches other keys of
 * that section as text. Reading and writing both start with a fresh parser, so nothing is cached
 * between calls. Configure must run before LoadIni, whose three-way result lets the readers treat
 * a missing and an unreadable file alike while the writer tells them apart.
 */
#include "graph_settings.h"

#include "app_dir.h"
#include "file_io.h"
#include "input_file.h"

#include <QFileInfo>
#include <SimpleIni.h>

namespace {

const char* const Section = "Stylarix";
const char* const PointKey = "Point Limiter";
const char* const ThresholdKey = "Threshold Limiter";
const char* const MiddlePointKey = "MiddlePoint Limiter";

// Missing still lets a write go ahead and start a new file; Unreadable makes WriteGraphSettings
// give up.
enum class Load { Loaded, Missing, Unreadable };

Load LoadIni(const QString& fileName, CSimpleIniA& ini)
{
    if (!QFileInfo(fileName).isFile())
        return Load::Missing;
    const std::variant<QByteArray, QString> read = ReadInput(fileName, InputLimit::SettingsFile);
    if (!std::holds_alternative<QByteArray>(read))
        return Load::Unreadable;
    const QByteArray& bytes = std::get<QByteArray>(read);
    // SimpleIni reports errors as negative codes.
    return ini.LoadData(bytes.constData(), size_t(bytes.size())) < 0 ? Load::Unreadable : Load::Loaded;
}

bool ReadFlag(const CSimpleIniA& ini, const char* key, bool fallback)
{
    const char* value = ini.GetValue(Section, key, nullptr);
    if (!value || !*value)
        return fallback;
    // Just the first character counts: "10" reads as on, "true" as off.
    return value[0] == '1';
}

void WriteFlag(CSimpleIniA& ini, const char* key, bool on)
{
    ini.SetValue(Section, key, on ? "1" : "0");
}

// SimpleIni ignores a change of encoding once it holds data, so this comes before the load.
void Configure(CSimpleIniA& ini)
{
    ini.SetUnicode(true);
    ini.SetSpaces(false); // key=value
}

} // namespace

QString GraphSettingsFileName()
{
    return AppDir() + QStringLiteral("Stylarix.ini");
}

TGraphSettings ReadGraphSettings(const QString& fileName)
{
    CSimpleIniA ini;
    Configure(ini);
    const TGraphSettings defaults;
    if (LoadIni(fileName, ini) != Load::Loaded)
        return defaults;
    TGraphSettings s;
    s.PointLimiter = ReadFlag(ini, PointKey, defaults.PointLimiter);
    s.ThresholdLimiter = ReadFlag(ini, ThresholdKey, defaults.ThresholdLimiter);
    s.MiddlePointLimiter = ReadFlag(ini, MiddlePointKey, defaults.MiddlePointLimiter);
    return s;
}

QString ReadSettingText(const QString& fileName, const char* key)
{
    CSimpleIniA ini;
    Configure(ini);
    if (LoadIni(fileName, ini) != Load::Loaded)
        return QString();
    // The pointer from GetValue belongs to ini; the QString copies the text before ini is
    // destroyed.
    return QString::fromUtf8(ini.GetValue(Section, key, ""));
}

bool WriteGraphSettings(const QString& fileName, const TGraphSettings& settings)
{
    CSimpleIniA ini;
    Configure(ini);
    // Writing over a file we could not read would throw away whatever else it holds.
    if (LoadIni(fileName, ini) == Load::Unreadable)
        return false;
    WriteFlag(ini, PointKey, settings.PointLimiter);
    WriteFlag(ini, ThresholdKey, settings.ThresholdLimiter);
    WriteFlag(ini, MiddlePointKey, settings.MiddlePointLimiter);
    // The whole text is built in memory first, so a failure here leaves the file untouched.
    std::string text;
    if (ini.Save(text) < 0)
        return false;
    try {
        ReplaceWithNewFile(fileName, [&text](ByteSink& sink) { sink.Append(std::string_view(text)); });
    } catch (const FileError&) {
        return false;
    }
    return true;
}
