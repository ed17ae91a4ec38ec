// GSettings and dconf for the stylus settings, in a library of its own: the program loads it
// (and GIO with it) only when GNOME's settings are first asked for.
// GLib's headers come before Qt's: some of their structures have members named as Qt's keywords.
#include "glib_owned.h"

#include <gio/gio.h>
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>
#include <dconf.h>

#include "gnome_settings.h"

#include <QtGlobal>

#include <memory>

namespace {
struct GObjectFree {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct SchemaFree {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
using TSettings = std::unique_ptr<GSettings, GObjectFree>;
using TSchema = std::unique_ptr<GSettingsSchema, SchemaFree>;

// TRUE extends the search to the parent sources, so a schema installed in another data folder is
// found too. The result is empty when none has it.
TSchema Lookup(const char* name)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default(); // not ours to free
    return TSchema(source ? g_settings_schema_source_lookup(source, name, TRUE) : nullptr);
}

// Looks the schema up first because GSettings aborts on a missing one; callers get an empty
// pointer to test instead. The settings object takes its own reference to the schema, so found may
// go at the return.
TSettings Open(const char* schema, const QByteArray& path)
{
    const TSchema found = Lookup(schema);
    return TSettings(found ? g_settings_new_full(found.get(), nullptr, path.constData()) : nullptr);
}

class TGioSettings final : public TGnomeSettings {
public:
    void Prepare() override
    {
        g_settings_schema_source_get_default();
        // The getter hands out a reference of its own, released at once; GIO keeps the default
        // backend alive for later questions.
        g_object_unref(g_settings_backend_get_default());
    }

    bool HasSchema(const char* schema, const char* key, const char* otherKey) override
    {
        const TSchema found = Lookup(schema);
        // Both keys are checked because GSettings also aborts when asked for a key its schema
        // lacks.
        return found && g_settings_schema_has_key(found.get(), key) && g_settings_schema_has_key(found.get(), otherKey);
    }

    QByteArray BackendName() override
    {
        GSettingsBackend* backend = g_settings_backend_get_default();
        const QByteArray name = G_OBJECT_TYPE_NAME(backend);
        g_object_unref(backend);
        return name;
    }

    QStringList DconfList(const char* folder) override
    {
        const std::unique_ptr<DConfClient, GObjectFree> client(dconf_client_new());
        gint count = 0;
        const TStrv names(dconf_client_list(client.get(), folder, &count));
        QStringList listed;
        for (gint i = 0; i < count; ++i)
            listed << QString::fromUtf8(names.get()[i]);
        return listed;
    }

    TGnomeValue Get(const char* schema, const QByteArray& path, const char* key) override
    {
        const TSettings settings = Open(schema, path);
        if (!settings)
            return {};
        // A key that was never set gives the schema's default here, not an empty value.
        const TVariant value(g_settings_get_value(settings.get(), key));
        TGnomeValue got;
        // Printed is filled whatever the value's type, so a caller can quote a value that is not
        // four integers.
        const TGlibString printed(g_variant_print(value.get(), FALSE));
        got.Printed = QString::fromUtf8(printed.get());
        if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE("ai"))) {
            gsize count = 0;
            // The array belongs to value, so its numbers are copied out before value is released.
            const auto* numbers = static_cast<const gint32*>(g_variant_get_fixed_array(value.get(), &count, sizeof(gint32)));
            // An array such as [0, 100] leaves Numbers empty, and numbers[2] is never read past
            // its end.
            if (count == 4)
                got.Numbers = TGnomeNumbers{numbers[0], numbers[1], numbers[2], numbers[3]};
        }
        return got;
    }

    bool IsWritable(const char* schema, const QByteArray& path, const char* key) override
    {
        const TSettings settings = Open(schema, path);
        return settings && g_settings_is_writable(settings.get(), key);
    }

    bool Set(const char* schema, const QByteArray& path, const char* key, const TGnomeNumbers& numbers) override
    {
        const TSettings settings = Open(schema, path);
        if (!settings)
            return false;
        const gint32 values[4] = {numbers[0], numbers[1], numbers[2], numbers[3]};
        // A new variant starts with a floating reference. Sinking it makes it an owned one, which
        // TVariant can release after GSettings has taken its own.
        const TVariant value(g_variant_ref_sink(g_variant_new_fixed_array(G_VARIANT_TYPE_INT32, values, 4, sizeof(gint32))));
        if (!g_settings_set_value(settings.get(), key, value.get()))
            return false;
        // GSettings hands writes over asynchronously. TGnomeStyluses::Write may read the keyfile
        // from disk right after this call, so the write has to be through by then.
        g_settings_sync();
        return true;
    }
};
} // namespace

// C linkage keeps the exported name unmangled, as the loader looks it up by the text in
// GnomeSettingsEntry. The instance is static, so the caller must not delete it.
extern "C" Q_DECL_EXPORT TGnomeSettings* StylarixGnomeSettings()
{
    static TGioSettings settings;
    return &settings;
}
