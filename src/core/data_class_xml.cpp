#include "data_class_xml.h"

#include "file_io.h"
#include "messages.h"
#include "pref_numbers.h"
#include "xml_tree.h"
#include "xml_writer.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include <charconv>
#include <stdexcept>

namespace {
// Comments, processing instructions and the document type stay in the tree; custom entities
// are never expanded (pugixml knows only the five predefined ones and character references).
constexpr unsigned ParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi;

// The children the walks look for, each found in one pass over its parent.
constexpr const char* TabletChildren[] = {"TabletName", "TabletTransducerArray"};
enum { TabletName, Transducers };
constexpr const char* EntryChildren[] = {"ApplicationAssociated", "TransducerTipButtonSettings", "TransducerEraserSettings"};
enum { Associated, TipSettings, EraserSettings };
constexpr const char* SettingsChildren[] = {"ButtonName", "PressureResolution", "UpperPressureThreshold",
                                            "LowerPressureThreshold", "PressureCurveControlPoint"};
enum { Button, Resolution, Upper, Lower, Curve };

// Raised inside the walks; caught at their guards.
struct BadStructure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <size_t N>
struct Children {
    pugi::xml_node Of[N];
    Children(pugi::xml_node parent, const char* const (&names)[N]) { FindChildElements(parent, names, Of); }
    pugi::xml_node Need(size_t i) const
    {
        if (!Of[i])
            throw BadStructure("missing element");
        return Of[i];
    }
};

class Reader {
public:
    std::string_view Text(pugi::xml_node node) { return TextContent(node, Scratch); }

    QString String(pugi::xml_node node)
    {
        const std::string_view t = Text(node);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }

    int32_t Int(pugi::xml_node node) { return Number(ParseInt32(Text(node))); }

    static int32_t Number(std::optional<int32_t> v)
    {
        if (!v)
            throw BadStructure("not an integer");
        return *v;
    }

private:
    std::string Scratch;
};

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

void TXMLHandler::ReadDocument()
{
    // Release the old tree first: only one large document is in memory at a time.
    Document.reset();
    IncompleteUpdate = false;
    auto doc = std::make_unique<pugi::xml_document>();
    const FileBytes bytes =
        ReadWholeFile(FileName, pugi::get_memory_allocation_function(), pugi::get_memory_deallocation_function());
    // The document takes the block over in every case and parses it in place.
    const pugi::xml_parse_result result = doc->load_buffer_inplace_own(bytes.data, bytes.size, ParseOptions);
    if (!result || !doc->document_element())
        throw BadStructure(result.description());
    Document = std::move(doc);
}

bool TXMLHandler::LoadDocument()
{
    bool notFound = true;
    try {
        Pens = APen();
        Apps = AAppInfo();
        Tablets = ATabletInfo();
        ReadDocument();

        constexpr const char* names[] = {"ApplicationMap", "TabletArray"};
        pugi::xml_node found[2];
        FindFirstElements(Document->document_element(), names, found);
        Reader read;

        for (pugi::xml_node c = found[0].first_child(); c; c = c.next_sibling()) {
            TAppInfo& app = Apps.emplace_back();
            if (c.type() != pugi::node_element)
                throw BadStructure("profile");
            app.ApplicationNumber = Reader::Number(ApplicationNumberFromName(c.name()));
            app.ApplicationName = read.String(Children(c, {"ApplicationName"}).Need(0));
        }

        int32_t k = 0;
        for (pugi::xml_node t = found[1].first_child(); t; t = t.next_sibling(), ++k) {
            const Children tablet(t, TabletChildren);
            Tablets.append(TabletInfo{QString(), k});
            Tablets.last().TabletName = read.String(tablet.Need(TabletName));
            for (pugi::xml_node e = tablet.Need(Transducers).first_child(); e; e = e.next_sibling()) {
                const Children entry(e, EntryChildren);
                for (int end : {TipSettings, EraserSettings}) {
                    if (!entry.Of[end])
                        continue;
                    notFound = false;
                    const Children settings(entry.Of[end], SettingsChildren);
                    Pen& pen = Pens.emplace_back();
                    pen.ApplicationAssociated = read.Int(entry.Need(Associated));
                    pen.ButtonName = read.String(settings.Need(Button));
                    pen.TabletIndex = k;
                    pen.PressureResolution = read.Int(settings.Need(Resolution));
                    pen.UpperPressureThreshold = read.Int(settings.Need(Upper));
                    pen.LowerPressureThreshold = read.Int(settings.Need(Lower));
                    if (!ReadControlPoints(read.Text(settings.Need(Curve)), pen))
                        throw BadStructure("PressureCurveControlPoint");
                }
            }
        }
    } catch (...) {
        Valid = false;
        return false;
    }
    return !notFound;
}

void TXMLHandler::Reload()
{
    Valid = LoadDocument();
}

void TXMLHandler::LoadFromFile(const QString& fileName)
{
    if (!QFileInfo(FileName).isFile() || !QFileInfo(fileName).isFile()) {
        Valid = false;
        return;
    }
    const QString own = FileName;
    FileName = fileName;
    Valid = LoadDocument();
    FileName = own;
}

void TXMLHandler::SetPens(const APen& pens)
{
    Pens = pens;
    qsizetype n = 0;
    try {
        ReadDocument();
        constexpr const char* names[] = {"TabletArray"};
        pugi::xml_node tablets[1];
        FindFirstElements(Document->document_element(), names, tablets);
        for (pugi::xml_node t = tablets[0].first_child(); t; t = t.next_sibling()) {
            for (pugi::xml_node e = Children(t, TabletChildren).Need(Transducers).first_child(); e; e = e.next_sibling()) {
                const Children entry(e, EntryChildren);
                for (int end : {TipSettings, EraserSettings}) {
                    if (!entry.Of[end])
                        continue;
                    if (n >= pens.size())
                        throw BadStructure("more settings than pens");
                    const Pen& pen = pens[n];
                    const Children settings(entry.Of[end], SettingsChildren);
                    SetNumber(settings.Need(Upper), pen.UpperPressureThreshold);
                    SetNumber(settings.Need(Lower), pen.LowerPressureThreshold);
                    SetTextContent(settings.Need(Curve), ControlPointsText(pen).c_str());
                    ++n;
                }
            }
        }
    } catch (...) {
        IncompleteUpdate = true;
        ShowMessage(QStringLiteral("Error writing preference file."));
    }
}

void TXMLHandler::WriteDocument(const QString& fileName) const
{
    if (!Document)
        throw FileError("No preference document is loaded: " + QDir::toNativeSeparators(fileName).toStdString()
                        + " was not written.");
    if (IncompleteUpdate)
        throw FileError("The new settings could not all be placed in the preference document: "
                        + QDir::toNativeSeparators(fileName).toStdString() + " was not written.");
    WriteFileAtomically(fileName, [this](ByteSink& out) { WriteXml(*Document, out); });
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
