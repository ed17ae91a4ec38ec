/*
 * Builds a synthetic preference file as one string, with every value computed from the tablet and
 * profile numbers, so the same shape gives the same bytes each time. GeneratePreferenceFile writes
 * the profiles first and then, for each tablet, one entry per profile, whose tip and eraser parts
 * come from Settings. ShapeForSize runs the same generator on a small trial to learn how many
 * profiles a wanted size takes.
 */
#include "prefs_generator.h"

#include <array>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 8> OtherNames = {
    "ClickForce", "TiltSensitivity", "DoubleClickDistance", "ButtonFunction",
    "ModifierKeys", "PressureSmoothing", "HoverDistance", "TipFeelOverride"};

// Tablets take these in turn, so the fifth tablet has 1023 again.
constexpr std::array<int, 4> Resolutions = {1023, 2047, 8191, 255};

// Appends to a string it only refers to, which has to outlive it.
class Out {
public:
    explicit Out(std::string& s) : S(s) {}
    Out& operator<<(std::string_view t) { S.append(t); return *this; }
    Out& operator<<(int v) { S.append(std::to_string(v)); return *this; }
    // The line break comes before the line, not after it, which is why the end of the file needs
    // one of its own.
    void Line(int depth) { S.append("\r\n"); S.append(size_t(depth) * 2, ' '); }
private:
    std::string& S;
};

void Settings(Out& o, int depth, std::string_view tag, std::string_view button, int res, int seed, int others)
{
    o.Line(depth); o << "<" << tag << " type=\"map\">";
    o.Line(depth + 1); o << "<ButtonName type=\"string\">" << button << "</ButtonName>";
    for (int i = 0; i < others; ++i) {
        const std::string_view name = OtherNames[size_t(i) % OtherNames.size()];
        o.Line(depth + 1);
        // The index is part of the element's name, so names stay distinct when more settings are
        // asked for than OtherNames holds: the ninth is ClickForce8.
        o << "<" << name << i << " type=\"integer\">" << (seed * 7 + i) % 100 << "</" << name << i << ">";
    }
    // The middle point moves up to 4 units around half the resolution: at 1023 a seed of 0 gives
    // 511 + 0 - 4 = 507, a seed of 8 gives 515.
    const int mid = res / 2 + (seed % 9) - 4;
    o.Line(depth + 1); o << "<PressureResolution type=\"integer\">" << res << "</PressureResolution>";
    o.Line(depth + 1); o << "<UpperPressureThreshold type=\"integer\">" << res - seed % 5 << "</UpperPressureThreshold>";
    o.Line(depth + 1); o << "<LowerPressureThreshold type=\"integer\">" << seed % 7 << "</LowerPressureThreshold>";
    o.Line(depth + 1);
    o << "<PressureCurveControlPoint type=\"array\">0 0 " << mid << " " << mid << " " << res << " " << res
      << "</PressureCurveControlPoint>";
    o.Line(depth); o << "</" << tag << ">";
}
} // namespace

std::string GeneratePreferenceFile(const GeneratedShape& shape)
{
    std::string s;
    s.reserve(size_t(shape.Tablets) * size_t(shape.Profiles) * size_t(shape.OtherSettings + 8) * 120 + 4096);
    Out o(s);
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    o.Line(0); o << "<!-- Tablet driver preferences -->";
    o.Line(0); o << "<root type=\"map\">";
    o.Line(1); o << "<PrefVersion type=\"integer\">5</PrefVersion>";
    o.Line(1); o << "<ApplicationMap type=\"map\">";
    for (int p = 0; p < shape.Profiles; ++p) {
        o.Line(2); o << "<AppID" << p << " type=\"map\">";
        o.Line(3); o << "<ApplicationName type=\"string\">" << (p == 0 ? std::string("All Other") : "Program " + std::to_string(p)) << "</ApplicationName>";
        o.Line(3); o << "<ExecutableName type=\"string\">" << (p == 0 ? std::string() : "program" + std::to_string(p) + ".exe") << "</ExecutableName>";
        o.Line(2); o << "</AppID" << p << ">";
    }
    o.Line(1); o << "</ApplicationMap>";
    o.Line(1); o << "<TabletArray type=\"array\">";
    for (int t = 0; t < shape.Tablets; ++t) {
        const int res = Resolutions[size_t(t) % Resolutions.size()];
        o.Line(2); o << "<ArrayElement type=\"map\">";
        o.Line(3); o << "<TabletName type=\"string\">Graphics Tablet Model " << t + 1 << "</TabletName>";
        o.Line(3); o << "<TabletOrientation type=\"integer\">0</TabletOrientation>";
        o.Line(3); o << "<TabletTransducerArray type=\"array\">";
        for (int p = 0; p < shape.Profiles; ++p) {
            // Seeds of different tablets stay apart up to 1000 profiles; beyond that values
            // repeat, which does no harm as they need not be unique.
            const int seed = t * 1000 + p;
            o.Line(4); o << "<ArrayElement type=\"map\">";
            o.Line(5); o << "<ApplicationAssociated type=\"integer\">" << p << "</ApplicationAssociated>";
            o.Line(5); o << "<TransducerName type=\"string\">Grip Pen</TransducerName>";
            // Every seventh entry has only a tip, every eleventh only an eraser.
            if (p % 11 != 10)
                Settings(o, 5, "TransducerTipButtonSettings", "Tip", res, seed, shape.OtherSettings);
            // The two conditions are independent, so a profile can meet both: 76 % 11 is 10 and 76
            // % 7 is 6, and its entry holds neither tip nor eraser.
            if (p % 7 != 6)
                Settings(o, 5, "TransducerEraserSettings", "Eraser", res, seed + 1, shape.OtherSettings);
            o.Line(4); o << "</ArrayElement>";
        }
        o.Line(3); o << "</TabletTransducerArray>";
        o.Line(2); o << "</ArrayElement>";
    }
    o.Line(1); o << "</TabletArray>";
    o.Line(0); o << "</root>";
    o << "\r\n";
    return s;
}

GeneratedShape ShapeForSize(size_t bytes, GeneratedShape shape)
{
    GeneratedShape one = shape;
    one.Profiles = 10;
    // The trial's fixed parts are spread over its ten profiles too, so the size reached is an
    // estimate. If the trial takes 100,000 bytes, a profile counts as 10,000, and 5,000,000 bytes
    // give 500 profiles.
    const size_t perProfile = GeneratePreferenceFile(one).size() / 10;
    shape.Profiles = int(bytes / (perProfile ? perProfile : 1));
    // A size below that of one profile still gives one, so a small request can yield a larger
    // file.
    if (shape.Profiles < 1)
        shape.Profiles = 1;
    return shape;
}
