#pragma once
// The three graph options kept in the settings file "Stylarix.ini" beside the executable,
// section "Stylarix", each "1" (on) or "0" (off).

#include <QString>

struct TGraphSettings {
    bool PointLimiter = true;       // "Point Limiter": end points stay in their corners' ranges
    bool ThresholdLimiter = true;   // "Threshold Limiter": threshold markers locked
    bool MiddlePointLimiter = false; // "MiddlePoint Limiter": curve kept straight
};

QString GraphSettingsFileName(); // AppDir() + "Stylarix.ini"

// A missing file, key or value gives the default; a value starting with "1" is on, any other off.
TGraphSettings ReadGraphSettings(const QString& fileName);
// Another key of the same section as text; empty when the file, key or value is missing.
QString ReadSettingText(const QString& fileName, const char* key);
// Writes the three keys, keeping every other section, key and comment. Returns false when the
// file could not be written; a file that exists but cannot be read is left untouched.
bool WriteGraphSettings(const QString& fileName, const TGraphSettings& settings);
