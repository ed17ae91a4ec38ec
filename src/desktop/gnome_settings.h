#pragma once
// What GNOME's stylus settings are asked through GIO: GSettings and the database it writes to.
// Loading GIO and dconf costs a program's start a few milliseconds, though most sessions never
// ask GNOME anything: they live in a library of their own (gnome/), loaded when first asked for.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

using TGnomeNumbers = std::array<int32_t, 4>;

// A key's value as GSettings gives it.
struct TGnomeValue {
    std::optional<TGnomeNumbers> Numbers; // where it is an array of four integers
    QString Printed;                      // as GLib prints it
};

// GSettings and dconf on one schema; every path is a folder of that relocatable schema.
class TGnomeSettings {
public:
    virtual ~TGnomeSettings() = default;
    // Has GIO find its schemas and its backend, which the first question otherwise waits for.
    virtual void Prepare() = 0;
    // Whether the schema is installed with both keys. Asked before any other call: GSettings
    // aborts the program on a schema it does not find.
    virtual bool HasSchema(const char* schema, const char* key, const char* otherKey) = 0;
    // The type name of the backend GSettings writes through.
    virtual QByteArray BackendName() = 0;
    // The names dconf lists in a folder (a folder's own ends with '/').
    virtual QStringList DconfList(const char* folder) = 0;
    virtual TGnomeValue Get(const char* schema, const QByteArray& path, const char* key) = 0;
    virtual bool IsWritable(const char* schema, const QByteArray& path, const char* key) = 0;
    // Sets the key and waits for the backend to take it; false when GSettings refuses.
    virtual bool Set(const char* schema, const QByteArray& path, const char* key, const TGnomeNumbers& numbers) = 0;
};

// The library's one instance, loaded on first use (then kept to the end); nullptr and why in
// problem where it cannot be loaded.
TGnomeSettings* GnomeSettings(QString* problem = nullptr);

// Loads the library on another thread and has GIO find its schemas and its backend there, so
// that the first question finds them ready; the first GnomeSettings() waits for it.
void BeginLoadingGnomeSettings();

// The name of the function the library exports, which returns its instance.
inline constexpr const char* GnomeSettingsEntry = "StylarixGnomeSettings";
