/*
 * Builds preference documents as XML text from nested helpers: Tip or Eraser gives a settings
 * block, Entry ties it to an application number, Tablet puts entries under a name, and Prefs sets
 * the tablets after the application map. Text goes in unescaped, so names must hold no markup
 * characters. Write and Read carry the bytes to and from disk, and Messages holds the message
 * handler for its own lifetime.
 */
#pragma once
// Small preference documents, temporary folders and captured messages for the core tests.

#include "curve_values.h"
#include "messages.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace fixture {

// pen with the eight curve values v, in the order of CurveFields.
inline Pen WithCurveValues(Pen pen, const std::array<int32_t, 8>& v)
{
    // v[i] stays in bounds only while CurveFields has no more than eight entries.
    for (size_t i = 0; i < std::size(CurveFields); ++i)
        pen.*CurveFields[i].Member = v[i];
    return pen;
}

inline QByteArray Settings(const char* tag, const char* button, const char* curve = "0 0 511 511 1023 1023",
                           int upper = 1023, int lower = 0, int res = 1023)
{
    // Nothing is scaled to res: passing 2047 alone still writes a curve that ends at 1023.
    return QByteArray("<") + tag + "><ButtonName>" + button + "</ButtonName><Other>x</Other><PressureResolution>"
        + QByteArray::number(res) + "</PressureResolution><UpperPressureThreshold>" + QByteArray::number(upper)
        + "</UpperPressureThreshold><LowerPressureThreshold>" + QByteArray::number(lower)
        + "</LowerPressureThreshold><PressureCurveControlPoint>" + curve + "</PressureCurveControlPoint></" + tag + ">";
}
inline QByteArray Tip(const char* curve = "0 0 511 511 1023 1023") { return Settings("TransducerTipButtonSettings", "Tip", curve); }
inline QByteArray Eraser(const char* curve = "0 0 511 511 1023 1023") { return Settings("TransducerEraserSettings", "Eraser", curve); }

inline QByteArray Entry(int app, const QByteArray& settings)
{
    return "<E><ApplicationAssociated>" + QByteArray::number(app) + "</ApplicationAssociated>" + settings + "</E>";
}
inline QByteArray Tablet(const char* name, const QByteArray& entries)
{
    return QByteArray("<T><TabletName>") + name + "</TabletName><TabletTransducerArray>" + entries
        + "</TabletTransducerArray></T>";
}
inline QByteArray Apps(const QByteArray& profiles = "<AppID0><ApplicationName>All</ApplicationName></AppID0>")
{
    return "<ApplicationMap>" + profiles + "</ApplicationMap>";
}
inline QByteArray Prefs(const QByteArray& tablets, const QByteArray& apps = Apps())
{
    return "<?xml version=\"1.0\"?><root>" + apps + "<TabletArray>" + tablets + "</TabletArray></root>";
}
// One tablet, one profile, tip and eraser: the smallest ordinary file.
inline QByteArray Simple()
{
    return Prefs(Tablet("Pad", Entry(0, Tip() + Eraser())));
}

inline bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
inline QByteArray Read(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened looks the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects what would be shown in the plain message window.
class Messages {
public:
    // The handler captures this, so the object must stay where it is while registered. Keep one
    // alive at a time: the destructor sets nullptr, not an earlier handler.
    Messages() { SetMessageHandler([this](const QString& t) { Shown << t; }); }
    ~Messages() { SetMessageHandler(nullptr); }
    QStringList Shown;
};

} // namespace fixture
