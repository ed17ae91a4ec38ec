#pragma once
// GLib's own values held by std::unique_ptr, each freed the way GLib frees it. GLib's headers
// come before Qt's: some of their structures have members named as Qt's keywords.

#include <glib.h>

#include <memory>

struct TGlibFree {
    void operator()(gpointer p) const { g_free(p); }
};
struct TStrvFree {
    void operator()(gchar** list) const { g_strfreev(list); }
};
struct TVariantFree {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
struct TKeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using TGlibString = std::unique_ptr<gchar, TGlibFree>;
using TStrv = std::unique_ptr<gchar*, TStrvFree>;
using TVariant = std::unique_ptr<GVariant, TVariantFree>;
using TKeyFile = std::unique_ptr<GKeyFile, TKeyFileFree>;
