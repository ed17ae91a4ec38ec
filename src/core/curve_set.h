#pragma once
// Every curve of a preference file as one JSON document (".stylarix-curves"), each curve by the
// names that find its place again in another file (tablet, application, tool end, occurrence),
// and the import of such a set onto a loaded file: matched by names, scaled to each pen's
// resolution, shown as a table of rows before anything changes.

#include "curve_file.h"
#include "pen_match.h"
#include "tt_typedef.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <string_view>
#include <variant>

inline constexpr int CurveSetVersion = 1;
inline constexpr const char* CurveSetSuffix = ".stylarix-curves";

struct TSetCurve {
    TPenPlace Place;
    TCurveFile Curve; // its Name is unused
};

struct TCurveSet {
    QList<TSetCurve> Curves;
    QString Source;    // the file it was taken from, for people; may be empty
    QDateTime Written; // when; may be invalid
};

// Every pen of a file, in file order, but those no set may hold: without a resolution, or with
// values that break the curve rule (their indices go to leftOut).
TCurveSet CurveSetOf(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps, QList<int32_t>* leftOut = nullptr);

// ForPeople: indented, with each value also as a fraction of its resolution. Compact: a curve a
// line, values only: what the program keeps for itself after every write, at a fifth the size.
enum class TSetLayout { ForPeople, Compact };

// The set as the document's text (JSON, ending with a line break), handed to pass in pieces as
// it is made, or whole.
void WriteCurveSet(const TCurveSet& set, const std::function<void(std::string_view)>& pass,
                   TSetLayout layout = TSetLayout::ForPeople);
QByteArray CurveSetText(const TCurveSet& set, TSetLayout layout = TSetLayout::ForPeople);

// The set a document holds, or why it holds none: malformed, a newer version, a field missing,
// a curve that breaks the curve rule, two curves at one place.
std::variant<TCurveSet, QString> ReadCurveSet(const QByteArray& text);

// How a set goes onto a file.
struct TImportOptions {
    enum Ends { BothEnds, TipOnly, EraserOnly };
    Ends Only = BothEnds;
    // The curves of the set's tablet first go to the file's tablet second (a new model).
    QList<std::pair<QString, QString>> TabletMap;
};

struct TImportRow {
    enum Kind { Changed, Unchanged, Skipped, Kept };
    Kind What = Kept;
    TPenPlace Place;       // the pen's in the file; for Skipped, the curve's in the set
    int32_t PenIndex = -1; // in the file's pens; -1 for Skipped
    int32_t SetIndex = -1; // in the set's curves; -1 for Kept
    int32_t Resolution = 0;           // the pen's; for Skipped, the curve's
    std::array<int32_t, 8> Old{}, New{}; // in the order of CurveFields; New is Old unless Changed
    QString Why;                      // for Skipped and Kept: why the row takes nothing
};

struct TImportPreview {
    QList<TImportRow> Rows; // rows with a pen in file order, then the skipped curves in set order
    APen Pens;              // the file's pens with the import done
    int Count[4] = {};      // rows of each Kind
};

// The import of set onto a file's pens, nothing written: every row with what it would take.
// Refused with the reason when the set has no place in the file at all, or a mapping names a
// tablet the set or the file lacks.
std::variant<TImportPreview, QString> PreviewImport(const TCurveSet& set, const APen& pens, const ATabletInfo& tablets,
                                                    const AAppInfo& apps, const TImportOptions& options = {});

// The eight values in the order of CurveFields, as words: "0 0 511 511 1023 1023 1023 0".
QString ValuesText(const std::array<int32_t, 8>& values);

// "Tablet / Application (Tool end)", and " #2" for the second pen with those names.
QString PlaceText(const TPenPlace& place);
