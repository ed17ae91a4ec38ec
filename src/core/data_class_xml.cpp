#include "data_class_xml.h"

#include "file_io.h"
#include "messages.h"
#include "xml_encoding.h"
#include "pref_numbers.h"
#include "run_beside.h"
#include "xml_tree.h"
#include "xml_writer.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {
// Comments, processing instructions and the document type stay in the tree. References are not
// decoded in the tree, so that a save writes every one back as it stood, an undeclared entity
// included; the reader decodes the texts it uses. An element's leading text is kept in the
// element (xml_tree.h).
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_declaration
    | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi | pugi::parse_embed_pcdata;

// The children the walks look for, each found in one pass over its parent.
constexpr const char* TabletChildren[] = {"TabletName", "TabletTransducerArray"};
enum { TabletName, Transducers };
constexpr const char* EntryChildren[] = {"ApplicationAssociated", "TransducerTipButtonSettings", "TransducerEraserSettings"};
enum { Associated, TipSettings, EraserSettings };
constexpr const char* SettingsChildren[] = {"ButtonName", "PressureResolution", "UpperPressureThreshold",
                                            "LowerPressureThreshold", "PressureCurveControlPoint"};
enum { Button, Resolution, Upper, Lower, Curve };
constexpr const char* ProfileChildren[] = {"ApplicationName"};

// Where a node stands in the file, for the problem texts.
std::string At(pugi::xml_node node)
{
    const ptrdiff_t offset = node.offset_debug();
    return offset < 0 ? std::string() : " (at byte " + std::to_string(offset) + ")";
}

// Raised inside the walks; caught at their guards.
struct BadStructure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "<Name>" with the element's name, for the problem texts.
std::string Tag(const char* name)
{
    return std::string("<") + name + ">";
}

template <size_t N>
struct Children {
    pugi::xml_node Parent;
    const char* const (&Names)[N];
    pugi::xml_node Of[N];
    Children(pugi::xml_node parent, const char* const (&names)[N])
        : Parent(parent)
        , Names(names)
    {
        FindChildElements(parent, names, Of);
    }
    pugi::xml_node Need(size_t i) const
    {
        if (!Of[i])
            throw BadStructure("an element " + Tag(Parent.name()) + " has no " + Tag(Names[i]) + " child" + At(Parent));
        return Of[i];
    }
};

class Reader {
public:
    std::string_view Text(pugi::xml_node node) { return DecodedTextContent(node, Scratch); }

    QString String(pugi::xml_node node)
    {
        const std::string_view t = Text(node);
        // Button names repeat from pen to pen: the last two are kept, shared rather than made.
        for (const auto& [text, string] : Recent)
            if (text == t)
                return string;
        auto& kept = Recent[Next++ % 2];
        kept = {std::string(t), QString::fromUtf8(t.data(), qsizetype(t.size()))};
        return kept.second;
    }

    int32_t Int(pugi::xml_node node)
    {
        const std::string_view text = Text(node);
        const auto value = ParseInt32(text);
        if (!value)
            throw BadStructure(Tag(node.name()) + " holds \"" + std::string(text.substr(0, 40))
                               + "\", which is not a 32-bit integer" + At(node));
        return *value;
    }

private:
    std::string Scratch;
    std::pair<std::string, QString> Recent[2];
    unsigned Next = 0;
};

// The file on disk no longer has the settings the pens were read from, in the place they were.
struct FileChanged : std::runtime_error {
    explicit FileChanged(const QString& what)
        : std::runtime_error(QStringLiteral("The file on disk has changed since it was read: it now has %1; reload it "
                                            "and edit again.")
                                 .arg(what)
                                 .toStdString())
    {
    }
};

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void SetNumber(pugi::xml_node node, int32_t value)
{
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
    SetTextContent(node, digits);
}
} // namespace

TXMLHandler::TXMLHandler(const QString& fileName)
    : TFileHandler(fileName)
{
    Valid = LoadDocument();
}

TXMLHandler::~TXMLHandler() = default;

namespace {
// Where a pen's values stand in the tree.
struct ValuePlaces {
    pugi::xml_node Upper, Lower, Curve;

    // Puts the pen's curve values in their places.
    void Write(const Pen& pen) const
    {
        SetNumber(Upper, pen.UpperPressureThreshold);
        SetNumber(Lower, pen.LowerPressureThreshold);
        ControlPointsBuffer text;
        SetTextContent(Curve, ControlPointsText(pen, text));
    }
};

// What a walk over some of the tablets found, in document order.
struct TabletsRead {
    ATabletInfo Tablets;
    APen Pens;
    std::vector<ValuePlaces> Places;
};

// Reads tablets [from, to) of the list into out, the first of them numbered from. On a problem,
// out holds what was read up to it.
void ReadTablets(const std::vector<pugi::xml_node>& tablets, size_t from, size_t to, TabletsRead& out)
{
    Reader read;
    for (size_t k = from; k < to; ++k) {
        const Children tablet(tablets[k], TabletChildren);
        out.Tablets.append(TabletInfo{QString(), int32_t(k)});
        out.Tablets.last().TabletName = read.String(tablet.Need(TabletName));
        for (pugi::xml_node e = tablet.Need(Transducers).first_child(); e; e = e.next_sibling()) {
            const Children entry(e, EntryChildren);
            for (int end : {TipSettings, EraserSettings}) {
                if (!entry.Of[end])
                    continue;
                const Children settings(entry.Of[end], SettingsChildren);
                Pen& pen = out.Pens.emplace_back();
                pen.ApplicationAssociated = read.Int(entry.Need(Associated));
                pen.ButtonName = read.String(settings.Need(Button));
                pen.TabletIndex = int32_t(k);
                pen.PressureResolution = read.Int(settings.Need(Resolution));
                pen.UpperPressureThreshold = read.Int(settings.Need(Upper));
                pen.LowerPressureThreshold = read.Int(settings.Need(Lower));
                if (!ReadControlPoints(read.Text(settings.Need(Curve)), pen))
                    throw BadStructure("<PressureCurveControlPoint> does not hold six integers separated by single "
                                       "blanks" + At(settings.Need(Curve)));
                out.Places.push_back({settings.Need(Upper), settings.Need(Lower), settings.Need(Curve)});
            }
        }
    }
}
} // namespace

struct TXMLHandler::Places {
    std::vector<ValuePlaces> Pens;
};

bool TXMLHandler::ReadDocument(bool keepUnchanged)
{
    // An unchanged file is only hashed, piece by piece, never held whole a second time.
    if (keepUnchanged && Document && !IncompleteUpdate && StampOnDisk(FileName) == std::optional<TFileStamp>(Stamp))
        return true;
    TStampHash hash;
    FileBytes bytes = ReadWholeFile(FileName, pugi::get_memory_allocation_function(),
                                    pugi::get_memory_deallocation_function(),
                                    [&hash](std::string_view piece) { hash.Add(piece); });
    const TFileStamp stamp = StampOf(FileName, hash);
    // Release the old tree first: only one large document is in memory at a time.
    PenPlaces.reset();
    Document.reset();
    IncompleteUpdate = false;
    UpdateProblem.clear();
    Stamp = stamp;
    auto doc = std::make_unique<pugi::xml_document>();
    // The document takes the block over in every case and parses it in place.
    const pugi::xml_parse_result result = doc->load_buffer_inplace_own(bytes.data, bytes.size, ParseOptions);
    if (!result)
        throw BadStructure(std::string("the file is not well-formed XML: ") + result.description() + " (at byte "
                           + std::to_string(result.offset) + ")");
    if (!doc->document_element())
        throw BadStructure("the file holds no XML element");
    const std::string_view encoding = DeclaredEncoding(*doc);
    if (!IsConvertedEncoding(encoding, result.encoding)) {
        // Read as UTF-8, which is right only where every byte is ASCII.
        const FileBytes again = ReadWholeFile(FileName, std::malloc, std::free);
        const std::unique_ptr<void, decltype(&std::free)> owned(again.data, &std::free);
        if (!IsAscii(again.data, again.size))
            throw BadStructure("the file is written in the encoding \"" + std::string(encoding)
                               + "\", which Stylarix does not read; save it as UTF-8 or UTF-16 first");
    }
    Document = std::move(doc);
    return false;
}

bool TXMLHandler::LoadDocument()
{
    bool notFound = true;
    Problem.clear();
    try {
        Pens = APen();
        Apps = AAppInfo();
        Tablets = ATabletInfo();
        ReadDocument();
        auto places = std::make_unique<Places>();

        constexpr const char* names[] = {"ApplicationMap", "TabletArray"};
        pugi::xml_node found[2];
        FindFirstElements(Document->document_element(), names, found);
        Reader read;

        for (pugi::xml_node c = found[0].first_child(); c; c = c.next_sibling()) {
            TAppInfo& app = Apps.emplace_back();
            const auto number = c.type() == pugi::node_element ? ApplicationNumberFromName(c.name()) : std::nullopt;
            if (!number)
                throw BadStructure("a child of <ApplicationMap> is not a profile element named with five characters "
                                   "and a number" + At(c));
            app.ApplicationNumber = *number;
            app.ApplicationName = read.String(Children(c, ProfileChildren).Need(0));
        }

        // A large file's tablets are read by two threads, half of them each: walking the tree
        // waits on memory, and two walks wait side by side.
        std::vector<pugi::xml_node> tablets;
        for (pugi::xml_node t = found[1].first_child(); t; t = t.next_sibling())
            tablets.push_back(t);
        constexpr qint64 Large = qint64(1) << 20;
        const size_t half = tablets.size() >= 2 && Stamp.Size >= Large ? tablets.size() / 2 : tablets.size();
        TabletsRead parts[2];
        Beside<void> second;
        if (half < tablets.size())
            second = RunBeside([&] { ReadTablets(tablets, half, tablets.size(), parts[1]); });
        const auto take = [&](TabletsRead& part) {
            Tablets.append(std::move(part.Tablets));
            Pens.append(std::move(part.Pens));
            places->Pens.insert(places->Pens.end(), part.Places.begin(), part.Places.end());
        };
        // As far as the first problem in the file, as one walk would have read.
        std::exception_ptr problem;
        try {
            ReadTablets(tablets, 0, half, parts[0]);
        } catch (...) {
            problem = std::current_exception();
        }
        take(parts[0]);
        if (second.Started()) {
            if (problem) {
                second.Wait();
            } else {
                try {
                    second.Get();
                } catch (...) {
                    problem = std::current_exception();
                }
                take(parts[1]);
            }
        }
        if (problem)
            std::rethrow_exception(problem);
        notFound = Pens.isEmpty();
        PenPlaces = std::move(places);
        if (notFound)
            Problem = found[1] ? QStringLiteral("the file holds no tip or eraser settings")
                               : QStringLiteral("the file has no <TabletArray> element");
    } catch (const std::exception& e) {
        Problem = QString::fromUtf8(e.what());
        Valid = false;
        return false;
    } catch (...) {
        Problem = QStringLiteral("the file could not be read");
        Valid = false;
        return false;
    }
    return !notFound;
}

QString TXMLHandler::ReadProblem() const
{
    return Problem;
}

void TXMLHandler::Reload()
{
    Valid = LoadDocument();
}

void TXMLHandler::LoadFromFile(const QString& fileName)
{
    if (!QFileInfo(FileName).isFile() || !QFileInfo(fileName).isFile()) {
        Problem = QStringLiteral("the file does not exist");
        Valid = false;
        return;
    }
    const QString own = FileName;
    FileName = fileName;
    Valid = LoadDocument();
    FileName = own;
}

namespace {
// Whether two arrays hold the same pens in the same places: tablet, application, tool end and
// resolution, position by position.
bool SamePlaces(const APen& a, const APen& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].TabletIndex != b[i].TabletIndex || a[i].ApplicationAssociated != b[i].ApplicationAssociated
            || a[i].PressureResolution != b[i].PressureResolution || a[i].ButtonName != b[i].ButtonName)
            return false;
    return true;
}
} // namespace

void TXMLHandler::SetPens(const APen& pens)
{
    const APen previous = Pens;
    Pens = pens;
    qsizetype n = 0;
    try {
        // The pens of the tree: the values go straight to their places while a second thread
        // asks whether the file is still the one the tree holds. When it is not, the tree is read
        // again and the values go there anew.
        bool moved = false; // known to differ from the tree: read again without asking twice
        if (Document && !IncompleteUpdate && PenPlaces && qsizetype(PenPlaces->Pens.size()) == pens.size()
            && SamePlaces(pens, previous)) {
            Beside<std::optional<TFileStamp>> onDisk = RunBeside([name = FileName] { return StampOnDisk(name); });
            for (qsizetype i = 0; i < pens.size(); ++i)
                PenPlaces->Pens[size_t(i)].Write(pens[i]);
            if (onDisk.Get() == std::optional<TFileStamp>(Stamp))
                return;
            moved = true;
        }
        ReadDocument(!moved);
        auto places = std::make_unique<Places>();
        constexpr const char* names[] = {"TabletArray"};
        pugi::xml_node tablets[1];
        FindFirstElements(Document->document_element(), names, tablets);
        Reader read;
        // Each pen goes only where it was read from: same tablet, application, tool end and
        // resolution, position by position.
        int32_t k = 0;
        for (pugi::xml_node t = tablets[0].first_child(); t; t = t.next_sibling(), ++k) {
            const Children tablet(t, TabletChildren);
            const QString name = read.String(tablet.Need(TabletName));
            if (k >= Tablets.size())
                throw FileChanged(QStringLiteral("%1 tablets where %2 were read").arg(k + 1).arg(Tablets.size()));
            if (name != Tablets[k].TabletName)
                throw FileChanged(QStringLiteral("tablet %1 where %2 was read").arg(Quoted(name), Quoted(Tablets[k].TabletName)));
            for (pugi::xml_node e = tablet.Need(Transducers).first_child(); e; e = e.next_sibling()) {
                const Children entry(e, EntryChildren);
                for (int end : {TipSettings, EraserSettings}) {
                    if (!entry.Of[end])
                        continue;
                    if (n >= pens.size())
                        throw FileChanged(QStringLiteral("more tip and eraser settings than the %1 that were read")
                                              .arg(pens.size()));
                    const Pen& pen = pens[n];
                    const Children settings(entry.Of[end], SettingsChildren);
                    const int32_t app = read.Int(entry.Need(Associated));
                    const QString button = read.String(settings.Need(Button));
                    const int32_t resolution = read.Int(settings.Need(Resolution));
                    const QString where = QStringLiteral(" (settings %1 of tablet %2)").arg(n).arg(Quoted(name));
                    if (k != pen.TabletIndex || app != pen.ApplicationAssociated)
                        throw FileChanged(QStringLiteral("settings of application %1 where those of application %2 "
                                                         "were read")
                                              .arg(app)
                                              .arg(pen.ApplicationAssociated)
                                          + where);
                    if (button != pen.ButtonName)
                        throw FileChanged(QStringLiteral("%1 settings where %2 settings were read")
                                              .arg(Quoted(button), Quoted(pen.ButtonName))
                                          + where);
                    if (resolution != pen.PressureResolution)
                        throw FileChanged(QStringLiteral("a pressure resolution of %1 where %2 was read")
                                              .arg(resolution)
                                              .arg(pen.PressureResolution)
                                          + where);
                    const ValuePlaces at{settings.Need(Upper), settings.Need(Lower), settings.Need(Curve)};
                    at.Write(pen);
                    places->Pens.push_back(at);
                    ++n;
                }
            }
        }
        if (n < pens.size())
            throw FileChanged(QStringLiteral("%1 tip and eraser settings where %2 were read").arg(n).arg(pens.size()));
        if (k < Tablets.size())
            throw FileChanged(QStringLiteral("%1 tablets where %2 were read").arg(k).arg(Tablets.size()));
        PenPlaces = std::move(places);
    } catch (const std::exception& e) {
        IncompleteUpdate = true;
        UpdateProblem = QString::fromUtf8(e.what());
        ShowMessage(QStringLiteral("Error writing preference file."));
    } catch (...) {
        IncompleteUpdate = true;
        ShowMessage(QStringLiteral("Error writing preference file."));
    }
}

TFileStamp TXMLHandler::LastStamp() const
{
    return Stamp;
}

bool TXMLHandler::ChangedOnDisk() const
{
    return StampOnDisk(FileName) != std::optional<TFileStamp>(Stamp);
}

void TXMLHandler::WriteDocument(const QString& fileName)
{
    if (!Document)
        throw FileError("No preference document is loaded: " + QDir::toNativeSeparators(fileName).toStdString()
                        + " was not written.");
    if (IncompleteUpdate)
        throw FileError((UpdateProblem.isEmpty()
                             ? QStringLiteral("The new settings could not all be placed in the preference document.")
                             : UpdateProblem)
                            .toStdString()
                        + " " + QDir::toNativeSeparators(fileName).toStdString() + " was not written.");
    TStampHash written;
    WriteFileAtomically(fileName, [this](ByteSink& out) { WriteXml(*Document, out); },
                        [&written](std::string_view bytes) { written.Add(bytes); });
    // The tree now matches the file: a later write needs no fresh parse unless the file moves on.
    if (fileName == FileName || QFileInfo(fileName).canonicalFilePath() == QFileInfo(FileName).canonicalFilePath())
        Stamp = StampOf(FileName, written);
}

void TXMLHandler::WriteBackup(const QString& backupName)
{
    if (!IncompleteUpdate && Document) {
        WriteNewFile(backupName, [this](ByteSink& out) { WriteXml(*Document, out); });
        return;
    }
    // The tree holds a mix of new and old values; the file as last read is the one on disk.
    CopyToNewFile(FileName, backupName);
}

void TXMLHandler::Save()
{
    WriteDocument(FileName);
}

void TXMLHandler::SaveToFile(const QString& fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    WriteDocument(fileName);
}
