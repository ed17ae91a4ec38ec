#include "data_class_xml.h"

#include "curve_rule.h"
#include "curve_values.h"
#include "file_io.h"
#include "file_stamp.h"
#include "messages.h"
#include "xml_encoding.h"
#include "pref_numbers.h"
#include "run_beside.h"
#include "xml_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <limits>
#include <new>
#include <utility>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
// Comments, processing instructions and the document type are parsed as nodes, so that no text
// inside them is taken for an element. References are not decoded in the tree; the reader
// decodes the texts it uses. An element's leading text is kept in the element (xml_tree.h).
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_declaration
    | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi | pugi::parse_embed_pcdata;

// The parse, compiled for these options alone: the tests of the options are then decided here
// once, not again at every node.
#if defined(__GNUC__)
[[gnu::flatten]]
#endif
pugi::xml_parse_result ParseInPlace(pugi::xml_document& doc, void* block, size_t size)
{
    return doc.load_buffer_inplace(block, size, ParseOptions, pugi::encoding_utf8);
}

// The block a file is parsed in, kept for the next read once the tree is gone: a fresh block
// comes from the system page by page, and faulting in the pages of a few megabytes costs about as
// much as parsing them. One block is kept, and only one of at most KeptBlockLimit bytes. Each
// block carries its size in front of it.
constexpr size_t KeptBlockLimit = size_t(32) << 20;
constexpr size_t BlockHeader = alignof(std::max_align_t);
std::mutex KeptBlockLock;
void* KeptBlock = nullptr; // with its header

void* AllocateBlock(size_t size)
{
    {
        const std::lock_guard lock(KeptBlockLock);
        // Taken only for a file about its size: a small file leaves a large block for the next.
        if (KeptBlock) {
            const size_t kept = *static_cast<size_t*>(KeptBlock);
            if (kept >= size && kept / 2 <= size)
                return static_cast<char*>(std::exchange(KeptBlock, nullptr)) + BlockHeader;
        }
    }
    if (size > std::numeric_limits<size_t>::max() - BlockHeader)
        return nullptr;
    void* block = std::malloc(size + BlockHeader);
    if (!block)
        return nullptr;
    *static_cast<size_t*>(block) = size;
    return static_cast<char*>(block) + BlockHeader;
}

void ReleaseBlock(void* data)
{
    if (!data)
        return;
    void* block = static_cast<char*>(data) - BlockHeader;
    if (*static_cast<size_t*>(block) <= KeptBlockLimit) {
        const std::lock_guard lock(KeptBlockLock);
        std::swap(block, KeptBlock);
    }
    std::free(block);
}

// Releases the block it holds when it goes.
struct BlockHeld {
    FileBytes Block;
    explicit BlockHeld(FileBytes block)
        : Block(block)
    {
    }
    BlockHeld(const BlockHeld&) = delete;
    BlockHeld& operator=(const BlockHeld&) = delete;
    ~BlockHeld() { ReleaseBlock(Block.data); }
};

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

// The bytes a new value replaces: between an element's start tag and its end tag, or only the
// value's own text where the element holds other markup too.
struct Span {
    size_t Begin = 0, End = 0;
    // False where the value's text is split by markup (text on both sides of a comment, say): no
    // replacement keeps both the markup and the value.
    bool Writable = true;
};

// Where a pen's values stand in the file's text.
struct PenSpans {
    Span Upper, Lower, Curve;
    bool Eraser = false;
};

// The index of the '>' that ends the tag whose name starts at i: the first one outside a quoted
// attribute value.
size_t TagEnd(std::string_view text, size_t i)
{
    char quote = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c); });
}

// The content of an element that holds text alone, found from its parsed text in the tree,
// parsed in place from a copy of the file's text that starts at parsed. The parsed text starts
// where the content does, right after the start tag (the tree keeps an element's leading text in
// the element), and is as long as the content: no reference is decoded, and only joined line
// ends would shorten it, each leaving a '\n' in it. Nothing where that cannot be told so. Only the
// parsed copy is looked at, near the name the walk has just read, not the file's text.
static_assert((ParseOptions & pugi::parse_eol) && (ParseOptions & pugi::parse_embed_pcdata)
              && !(ParseOptions & (pugi::parse_escapes | pugi::parse_trim_pcdata)));
std::optional<Span> PlainContentOf(size_t size, const char* parsed, pugi::xml_node element)
{
    if (element.first_child())
        return std::nullopt;
    const char* value = element.value();
    const auto at = uintptr_t(value), from = uintptr_t(parsed);
    if (!*value || at <= from || at - from >= size)
        return std::nullopt;
    const size_t begin = at - from;
    const size_t length = std::strlen(value);
    // Before it, the start tag's '>', or the NUL that ended the tag's name in its place.
    if ((parsed[begin - 1] != '>' && parsed[begin - 1] != '\0') || std::memchr(value, '\n', length))
        return std::nullopt;
    return Span{begin, begin + length};
}

// The content of element, in text, the very text pugixml parsed it from. Where comments,
// processing instructions or elements stand in it beside the value, the value's own text alone
// (blanks around it kept), so that a new value leaves them in place.
Span ContentOf(std::string_view text, pugi::xml_node element)
{
    const auto broken = [&] { return BadStructure(Tag(element.name()) + " could not be placed in the file" + At(element)); };
    const ptrdiff_t name = element.offset_debug();
    if (name < 0)
        throw broken();
    size_t i = TagEnd(text, size_t(name));
    if (i == std::string_view::npos || text[i - 1] == '/')
        throw broken(); // an empty element holds no value
    const size_t begin = ++i;
    if (!element.first_child()) {
        // Text alone: it ends at the end tag.
        const size_t end = text.find('<', begin);
        if (end == std::string_view::npos)
            throw broken();
        return {begin, end};
    }
    // Text among other nodes: up to the end tag at this depth. The file is well-formed. The
    // reader joins every text and CDATA below the element; text and CDATA side by side form a
    // run, any other markup ends it, and the value is the one run that is not blank.
    bool markup = false;
    size_t runBegin = std::string_view::npos, runEnd = 0;
    bool runBlank = true;
    int values = 0;
    Span value;
    const auto endRun = [&] {
        if (runBegin != std::string_view::npos && !runBlank) {
            ++values;
            value = {runBegin, runEnd};
        }
        runBegin = std::string_view::npos;
        runBlank = true;
    };
    const auto addToRun = [&](size_t from, size_t to, std::string_view shown) {
        if (runBegin == std::string_view::npos)
            runBegin = from;
        runEnd = to;
        runBlank = runBlank && IsBlank(shown);
    };
    size_t depth = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            const size_t end = std::min(text.find('<', i), text.size());
            addToRun(i, end, text.substr(i, end - i));
            i = end;
            continue;
        }
        const std::string_view rest = text.substr(i);
        const auto skipPast = [&](std::string_view close) {
            const size_t at = text.find(close, i);
            return at == std::string_view::npos ? text.size() : at + close.size();
        };
        if (rest.starts_with("<![CDATA[")) {
            const size_t end = skipPast("]]>");
            const size_t inner = i + 9;
            addToRun(i, end, text.substr(inner, std::max(end, inner + 3) - 3 - inner));
            i = end;
            continue;
        }
        endRun();
        if (rest.starts_with("<!--")) {
            markup = true;
            i = skipPast("-->");
        } else if (rest.starts_with("<?")) {
            markup = true;
            i = skipPast("?>");
        } else if (rest.starts_with("</")) {
            if (depth == 0) {
                if (!markup)
                    return {begin, i};
                if (values != 1)
                    return {begin, i, false};
                while (value.Begin < value.End && IsBlank(text[value.Begin]))
                    ++value.Begin;
                while (value.End > value.Begin && IsBlank(text[value.End - 1]))
                    --value.End;
                return value;
            }
            --depth;
            i = skipPast(">");
        } else {
            markup = true;
            const size_t end = TagEnd(text, i + 1);
            if (end == std::string_view::npos)
                break;
            if (text[end - 1] != '/')
                ++depth;
            i = end + 1;
        }
    }
    throw broken();
}

Span ContentOf(std::string_view text, const char* parsed, pugi::xml_node element)
{
    if (const std::optional<Span> plain = PlainContentOf(text.size(), parsed, element))
        return *plain;
    return ContentOf(text, element);
}
} // namespace

// One reading of a file: its bytes, what the reader found in them and where the values stand.
struct TXMLHandler::Content {
    QByteArray Bytes;                   // as on disk
    QByteArray Text;                    // as UTF-8: Bytes itself unless the file is in another encoding
    pugi::xml_encoding Encoding = pugi::encoding_utf8;
    // Of the file read or written; none for new values not yet written. The hash of a read is
    // taken from Bytes, the very bytes read, when first asked for: most reads are never written.
    // A handler is used from one thread at a time.
    const TFileStamp& Stamp() const
    {
        if (HashPending) {
            Stamped.Hash = StampHashOf(Bytes.constData(), size_t(Bytes.size()));
            HashPending = false;
        }
        return Stamped;
    }
    void SetStamp(const TFileStamp& stamp)
    {
        Stamped = stamp;
        HashPending = false;
    }
    // Bytes were just read from a file last modified then: the hash is taken from them later.
    void SetReadStamp(const QDateTime& modified)
    {
        Stamped = {Bytes.size(), modified, 0};
        HashPending = true;
    }
    ATabletInfo Tablets;
    AAppInfo Apps;
    APen Pens;
    std::vector<PenSpans> Spans;
    bool HasTabletArray = false;

private:
    mutable TFileStamp Stamped;
    mutable bool HashPending = false;
};

namespace {
// A tablet's entry (one application's tip and eraser settings) and the tablet it belongs to.
struct Entry {
    pugi::xml_node Node;
    int32_t Tablet;
};

// What a walk over some of the entries found, in document order.
struct EntriesRead {
    APen Pens;
    std::vector<PenSpans> Spans;
    int32_t Tablet = -1; // of the entry read last: the one a problem stopped the walk in
};

// Reads entries [from, to) into out. text is the file's text, parsed the copy of it that the
// tree was parsed from in place. On a problem, out holds what was read up to it.
void ReadEntries(std::string_view text, const char* parsed, const std::vector<Entry>& entries, size_t from, size_t to,
                 EntriesRead& out)
{
    Reader read;
    out.Pens.reserve(qsizetype(2 * (to - from)));
    out.Spans.reserve(2 * (to - from));
    for (size_t k = from; k < to; ++k) {
        out.Tablet = entries[k].Tablet;
        const Children entry(entries[k].Node, EntryChildren);
        for (int end : {TipSettings, EraserSettings}) {
            if (!entry.Of[end])
                continue;
            const Children settings(entry.Of[end], SettingsChildren);
            Pen& pen = out.Pens.emplace_back();
            pen.ApplicationAssociated = read.Int(entry.Need(Associated));
            pen.ButtonName = read.String(settings.Need(Button));
            pen.TabletIndex = entries[k].Tablet;
            pen.PressureResolution = read.Int(settings.Need(Resolution));
            pen.UpperPressureThreshold = read.Int(settings.Need(Upper));
            pen.LowerPressureThreshold = read.Int(settings.Need(Lower));
            if (!ReadControlPoints(read.Text(settings.Need(Curve)), pen))
                throw BadStructure("<PressureCurveControlPoint> does not hold six integers separated by single "
                                   "blanks" + At(settings.Need(Curve)));
            out.Spans.push_back({ContentOf(text, parsed, settings.Need(Upper)), ContentOf(text, parsed, settings.Need(Lower)),
                                 ContentOf(text, parsed, settings.Need(Curve)), end == EraserSettings});
        }
    }
}

// The profiles of the application map into apps. On a problem, apps holds what was read up to it.
void ReadApps(pugi::xml_node map, AAppInfo& apps)
{
    Reader read;
    for (pugi::xml_node n = map.first_child(); n; n = n.next_sibling()) {
        TAppInfo& app = apps.emplace_back();
        const auto number = n.type() == pugi::node_element ? ApplicationNumberFromName(n.name()) : std::nullopt;
        if (!number)
            throw BadStructure("a child of <ApplicationMap> is not a profile element named with five characters "
                               "and a number" + At(n));
        app.ApplicationNumber = *number;
        app.ApplicationName = read.String(Children(n, ProfileChildren).Need(0));
    }
}

// The tablets of the array into tablets and their entries into entries, in document order. On a
// problem, tablets holds those up to it (the one it is in too), entries those before it, and the
// problem is returned.
std::exception_ptr ListTablets(pugi::xml_node array, ATabletInfo& tablets, std::vector<Entry>& entries)
{
    try {
        Reader read;
        int32_t k = 0;
        for (pugi::xml_node t = array.first_child(); t; t = t.next_sibling(), ++k) {
            const Children tablet(t, TabletChildren);
            tablets.append(TabletInfo{QString(), k});
            tablets.last().TabletName = read.String(tablet.Need(TabletName));
            for (pugi::xml_node e = tablet.Need(Transducers).first_child(); e; e = e.next_sibling())
                entries.push_back({e, k});
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

// Reads path into c. On a problem, c holds what was read up to it, and its Bytes once they are
// known to parse.
void ReadContent(const QString& path, TXMLHandler::Content& c)
{
    QByteArray bytes; // as read: the block read into is parsed in place
    QByteArray text;
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    BlockHeld raw{ReadWholeFile(path, AllocateBlock, ReleaseBlock, {}, &bytes)};
    const QDateTime modified = QFileInfo(path).lastModified();
    encoding = DetectEncoding(static_cast<const char*>(raw.Block.data), raw.Block.size);
    if (IsTranscoded(encoding)) {
        const std::optional<QByteArray> utf8 = ToUtf8(bytes, encoding);
        if (!utf8)
            throw BadStructure("the file's text is not valid in its own encoding, so it could not be written back "
                               "unchanged");
        text = *utf8;
        if (raw.Block.size < size_t(text.size())) {
            ReleaseBlock(std::exchange(raw.Block.data, nullptr));
            raw.Block.data = AllocateBlock(size_t(text.size()) + 1);
            if (!raw.Block.data)
                throw std::bad_alloc();
        }
        raw.Block.size = size_t(text.size());
        std::memcpy(raw.Block.data, text.constData(), raw.Block.size);
    } else {
        text = bytes;
    }
    // The tree is parsed in place in the block and goes before it; bytes keep the file as it was.
    const char* const parsed = static_cast<const char*>(raw.Block.data); // the copy of text the tree is parsed from
    auto doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = ParseInPlace(*doc, raw.Block.data, raw.Block.size);
    if (!result)
        throw BadStructure(std::string("the file is not well-formed XML: ") + result.description() + " (at byte "
                           + std::to_string(result.offset) + ")");
    if (!doc->document_element())
        throw BadStructure("the file holds no XML element");
    const std::string_view declared = DeclaredEncoding(*doc);
    if (!IsConvertedEncoding(declared, encoding) && !IsAscii(bytes.constData(), size_t(bytes.size())))
        throw BadStructure("the file is written in the encoding \"" + std::string(declared)
                           + "\", which Stylarix does not read; save it as UTF-8 or UTF-16 first");
    c.Bytes = bytes;
    c.Text = text;
    c.Encoding = encoding;
    c.SetReadStamp(modified);

    constexpr const char* names[] = {"ApplicationMap", "TabletArray"};
    pugi::xml_node found[2];
    FindFirstElements(doc->document_element(), names, found);
    ReadApps(found[0], c.Apps);

    std::vector<Entry> entries;
    const std::exception_ptr listed = ListTablets(found[1], c.Tablets, entries);
    constexpr size_t Large = size_t(1) << 20;
    // A large file's entries are read by a few threads at once: walking the tree waits on memory,
    // and walks wait side by side. The entries are dealt in small runs, so that a thread that
    // starts late reads less. This thread reads from the end, which the parse has just left in
    // its cache; the others from the start.
    constexpr size_t MostThreads = 4;
    constexpr size_t EntriesPerRun = 32;
    const size_t threads = size_t(bytes.size()) >= Large ? MostThreads : 1;
    const size_t runs = threads > 1 ? std::max<size_t>(1, (entries.size() + EntriesPerRun - 1) / EntriesPerRun) : 1;
    const auto bound = [&](size_t i) { return entries.size() * i / runs; };
    struct Run {
        EntriesRead Read;
        std::exception_ptr Problem;
    };
    std::vector<Run> done(runs);
    std::mutex dealing;
    size_t front = 0, back = runs; // the runs not yet dealt: [front, back)
    const auto readRuns = [&](bool fromBack) {
        for (;;) {
            size_t i;
            {
                const std::lock_guard lock(dealing);
                if (front == back)
                    return;
                i = fromBack ? --back : front++;
            }
            try {
                ReadEntries(View(text), parsed, entries, bound(i), bound(i + 1), done[i].Read);
            } catch (...) {
                done[i].Problem = std::current_exception();
            }
        }
    };
    std::vector<Beside<void>> beside;
    beside.reserve(threads - 1);
    for (size_t i = 1; i < threads && runs > 1; ++i)
        beside.push_back(RunBeside([&] { readRuns(false); }));
    readRuns(true);
    // The others are near their end: looked at again rather than slept on, since waking this
    // thread would cost as long as a run.
    for (Beside<void>& other : beside) {
        while (!other.Done())
            std::this_thread::yield();
        other.Get();
    }
    // As far as the first problem in the file, as one walk would have read.
    size_t pens = 0;
    for (const Run& run : done)
        pens += run.Read.Spans.size();
    c.Pens.reserve(qsizetype(pens));
    c.Spans.reserve(pens);
    std::exception_ptr problem;
    for (Run& run : done) {
        c.Pens.append(std::move(run.Read.Pens));
        c.Spans.insert(c.Spans.end(), run.Read.Spans.begin(), run.Read.Spans.end());
        if (run.Problem) {
            problem = run.Problem;
            c.Tablets.resize(qsizetype(run.Read.Tablet) + 1);
            break;
        }
    }
    if (!problem)
        problem = listed;
    if (problem)
        std::rethrow_exception(problem);
    c.HasTabletArray = bool(found[1]);
}
} // namespace

TXMLHandler::TXMLHandler(const QString& fileName)
    : TFileHandler(fileName)
{
    Valid = LoadDocument();
}

TXMLHandler::~TXMLHandler() = default;

bool TXMLHandler::LoadDocument()
{
    Problem.clear();
    Pens = APen();
    Apps = AAppInfo();
    Tablets = ATabletInfo();
    auto content = std::make_shared<Content>();
    bool ok = false;
    try {
        ReadContent(FileName, *content);
        ok = !content->Pens.isEmpty();
        if (!ok)
            Problem = content->HasTabletArray ? QStringLiteral("the file holds no tip or eraser settings")
                                              : QStringLiteral("the file has no <TabletArray> element");
    } catch (const std::bad_alloc&) {
        Problem = QStringLiteral("the file is too large to read (%1 bytes)").arg(QFileInfo(FileName).size());
    } catch (const std::exception& e) {
        Problem = QString::fromUtf8(e.what());
    } catch (...) {
        Problem = QStringLiteral("the file could not be read");
    }
    Pens = content->Pens;
    Apps = content->Apps;
    Tablets = content->Tablets;
    Base = Pens;
    IncompleteUpdate = false;
    UpdateProblem.clear();
    Changes = false;
    Imported = false;
    // A file that could not be opened or parsed leaves nothing to write: not the file as it was
    // before, which another program has since replaced or removed.
    Document = content->Bytes.isNull() ? nullptr : content;
    Source = Document;
    Valid = ok;
    return ok;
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
    // The handler's own file may be gone (a reinstalled driver): the import is what restores it.
    if (!QFileInfo(fileName).isFile()) {
        Problem = QStringLiteral("the file does not exist");
        Valid = false;
        return;
    }
    const QString own = FileName;
    FileName = fileName;
    Valid = LoadDocument();
    FileName = own;
    Source = nullptr; // the handler's own file is read afresh when it is next needed
    Imported = true;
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

// The profile's name for each application number.
QHash<int32_t, QString> AppNames(const AAppInfo& apps)
{
    QHash<int32_t, QString> names;
    for (const TAppInfo& app : apps)
        names.insert(app.ApplicationNumber, app.ApplicationName);
    return names;
}

// Refuses a file on disk whose settings no longer stand where those read stood: same tablets,
// and the same application (by number and by the profile's name: numbers can be handed round),
// tool end and resolution at every place, in document order.
void CheckSamePlaces(const ATabletInfo& tablets, const AAppInfo& apps, const APen& read, const TXMLHandler::Content& disk)
{
    const QHash<int32_t, QString> readNames = AppNames(apps);
    const QHash<int32_t, QString> diskNames = AppNames(disk.Apps);
    qsizetype n = 0;
    for (qsizetype k = 0; k < disk.Tablets.size(); ++k) {
        const QString& name = disk.Tablets[k].TabletName;
        if (k >= tablets.size())
            throw FileChanged(QStringLiteral("%1 tablets where %2 were read").arg(k + 1).arg(tablets.size()));
        if (name != tablets[k].TabletName)
            throw FileChanged(QStringLiteral("tablet %1 where %2 was read").arg(Quoted(name), Quoted(tablets[k].TabletName)));
        for (; n < disk.Pens.size() && disk.Pens[n].TabletIndex == k; ++n) {
            if (n >= read.size())
                throw FileChanged(QStringLiteral("more tip and eraser settings than the %1 that were read").arg(read.size()));
            const Pen& was = read[n];
            const Pen& is = disk.Pens[n];
            const QString where = QStringLiteral(" (settings %1 of tablet %2)").arg(n).arg(Quoted(name));
            if (was.TabletIndex != k || is.ApplicationAssociated != was.ApplicationAssociated)
                throw FileChanged(QStringLiteral("settings of application %1 where those of application %2 were read")
                                      .arg(is.ApplicationAssociated)
                                      .arg(was.ApplicationAssociated)
                                  + where);
            if (readNames.value(was.ApplicationAssociated) != diskNames.value(is.ApplicationAssociated))
                throw FileChanged(QStringLiteral("the settings of profile %1 where those of profile %2 were read")
                                      .arg(Quoted(diskNames.value(is.ApplicationAssociated)),
                                           Quoted(readNames.value(was.ApplicationAssociated)))
                                  + where);
            if (is.ButtonName != was.ButtonName)
                throw FileChanged(QStringLiteral("%1 settings where %2 settings were read")
                                      .arg(Quoted(is.ButtonName), Quoted(was.ButtonName))
                                  + where);
            if (is.PressureResolution != was.PressureResolution)
                throw FileChanged(QStringLiteral("a pressure resolution of %1 where %2 was read")
                                      .arg(is.PressureResolution)
                                      .arg(was.PressureResolution)
                                  + where);
        }
    }
    if (disk.Pens.size() < read.size())
        throw FileChanged(QStringLiteral("%1 tip and eraser settings where %2 were read").arg(disk.Pens.size()).arg(read.size()));
    if (disk.Tablets.size() < tablets.size())
        throw FileChanged(QStringLiteral("%1 tablets where %2 were read").arg(disk.Tablets.size()).arg(tablets.size()));
}

constexpr int32_t Pen::*CurvePoints[] = {&Pen::P1X, &Pen::P1Y, &Pen::P2X, &Pen::P2Y, &Pen::P3X, &Pen::P3Y};

// New text for the content at a place.
struct Splice {
    Span At;
    std::string Text;
};

std::string Decimal(int32_t value)
{
    char digits[16];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

QString PenName(qsizetype i, const TXMLHandler::Content& disk);

// Refuses a new value for a place whose value is split by markup that the new one would lose.
void CheckWritable(const TXMLHandler::Content& content, const Splice& splice)
{
    if (splice.At.Writable)
        return;
    for (size_t i = 0; i < content.Spans.size(); ++i) {
        const PenSpans& pen = content.Spans[i];
        const std::pair<const Span*, const char*> places[] = {
            {&pen.Upper, SettingsChildren[Upper]}, {&pen.Lower, SettingsChildren[Lower]}, {&pen.Curve, SettingsChildren[Curve]}};
        for (const auto& [span, name] : places)
            if (span->Begin == splice.At.Begin)
                throw std::runtime_error(QStringLiteral("The <%1> of %2 holds its value among other markup (text on both sides of a "
                                                        "comment, a processing instruction or an element), which a new value would "
                                                        "lose; edit that element by hand first.")
                                             .arg(QLatin1String(name), PenName(qsizetype(i), content))
                                             .toStdString());
    }
    throw std::runtime_error("A new value stands among other markup, which it would lose.");
}

// content with each splice's text in place of its span, every other byte as it was; spans moved
// to where their content now stands.
std::shared_ptr<TXMLHandler::Content> Spliced(const TXMLHandler::Content& content, std::vector<Splice>& splices)
{
    for (const Splice& s : splices)
        CheckWritable(content, s);
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.At.Begin < b.At.Begin; });
    auto out = std::make_shared<TXMLHandler::Content>(content);
    const std::string_view from = View(content.Text);
    size_t size = from.size();
    for (const Splice& s : splices)
        size = size - (s.At.End - s.At.Begin) + s.Text.size();
    QByteArray text(qsizetype(size), Qt::Uninitialized);
    char* to = text.data();
    size_t at = 0;
    // How far everything at or after each splice has moved.
    std::vector<ptrdiff_t> moved(splices.size() + 1, 0);
    for (size_t i = 0; i < splices.size(); ++i) {
        const Splice& s = splices[i];
        to = std::copy(from.data() + at, from.data() + s.At.Begin, to);
        to = std::copy(s.Text.begin(), s.Text.end(), to);
        at = s.At.End;
        moved[i + 1] = moved[i] + ptrdiff_t(s.Text.size()) - ptrdiff_t(s.At.End - s.At.Begin);
    }
    std::copy(from.data() + at, from.data() + from.size(), to);
    const auto move = [&](Span& span) {
        const auto next = std::upper_bound(splices.begin(), splices.end(), span.Begin,
                                           [](size_t begin, const Splice& s) { return begin < s.At.Begin; });
        const size_t i = size_t(next - splices.begin());
        if (i > 0 && splices[i - 1].At.Begin == span.Begin) {
            span.Begin = size_t(ptrdiff_t(span.Begin) + moved[i - 1]);
            span.End = span.Begin + splices[i - 1].Text.size();
        } else {
            span.Begin = size_t(ptrdiff_t(span.Begin) + moved[i]);
            span.End = size_t(ptrdiff_t(span.End) + moved[i]);
        }
    };
    for (PenSpans& pen : out->Spans)
        for (Span* span : {&pen.Upper, &pen.Lower, &pen.Curve})
            move(*span);
    out->Text = text;
    out->Bytes = FromUtf8(text, content.Encoding);
    out->SetStamp(TFileStamp());
    return out;
}
} // namespace

// What writing pens over the file on disk comes to.
struct TXMLHandler::Merge {
    APen Values;                // the disk's pens with the new values
    std::vector<Splice> Splices;
    QList<qsizetype> Conflicts; // pens that both the edit and the disk changed otherwise
};

TXMLHandler::Merge TXMLHandler::MergeWith(const APen& pens, const Content& disk, bool overwrite) const
{
    Merge m;
    m.Values = disk.Pens;
    for (qsizetype i = 0; i < pens.size(); ++i) {
        const Pen& edit = pens[i];
        const Pen& base = Base[i];
        const Pen& now = disk.Pens[i];
        const TCurveFieldSet asked = i < Asked.size() ? Asked[i] : TCurveFieldSet();
        Pen merged = now;
        bool conflict = false;
        for (size_t f = 0; f < std::size(CurveFields); ++f) {
            const auto value = CurveFields[f].Member;
            if (edit.*value == base.*value && !asked.test(f))
                continue; // the edit left it: as the disk has it now
            if (now.*value != base.*value && now.*value != edit.*value) {
                conflict = true;
                if (!overwrite)
                    continue;
            }
            merged.*value = edit.*value;
        }
        // Each side may keep the rule and their union not (a lower threshold raised there, the
        // upper one lowered here): such a pen is never written as merged.
        if (!conflict && !SameCurve(merged, now) && !SameCurve(merged, edit) && !KeepsCurveRule(merged)) {
            conflict = true;
            if (overwrite)
                CopyCurveValues(edit, merged);
        }
        if (conflict)
            m.Conflicts.append(i);
        const PenSpans& at = disk.Spans[size_t(i)];
        if (merged.UpperPressureThreshold != now.UpperPressureThreshold)
            m.Splices.push_back({at.Upper, Decimal(merged.UpperPressureThreshold)});
        if (merged.LowerPressureThreshold != now.LowerPressureThreshold)
            m.Splices.push_back({at.Lower, Decimal(merged.LowerPressureThreshold)});
        if (std::any_of(std::begin(CurvePoints), std::end(CurvePoints),
                        [&](int32_t Pen::*point) { return merged.*point != now.*point; })) {
            ControlPointsBuffer text;
            m.Splices.push_back({at.Curve, ControlPointsText(merged, text)});
        }
        m.Values[i] = merged;
    }
    return m;
}

std::shared_ptr<TXMLHandler::Content> TXMLHandler::OnDisk() const
{
    if (Source && !Imported && StampOnDisk(FileName) == std::optional<TFileStamp>(Source->Stamp()))
        return Source;
    auto content = std::make_shared<Content>();
    ReadContent(FileName, *content);
    return content;
}

namespace {
// "pen 3 (tablet "Pad", application 2 "Paint", eraser)": enough to find the row in the window.
QString PenName(qsizetype i, const TXMLHandler::Content& disk)
{
    const Pen& pen = disk.Pens[i];
    QString application = QString::number(pen.ApplicationAssociated);
    for (const TAppInfo& app : disk.Apps)
        if (app.ApplicationNumber == pen.ApplicationAssociated)
            application += QLatin1Char(' ') + Quoted(app.ApplicationName);
    const QString tablet = pen.TabletIndex < disk.Tablets.size() ? disk.Tablets[pen.TabletIndex].TabletName : QString();
    return QStringLiteral("pen %1 (tablet %2, application %3, %4)")
        .arg(i)
        .arg(Quoted(tablet), application, disk.Spans[size_t(i)].Eraser ? QStringLiteral("eraser") : QStringLiteral("tip"));
}

// Both the edit and another program changed the same values, each otherwise.
struct Conflict : std::runtime_error {
    explicit Conflict(const QStringList& pens)
        : std::runtime_error(QStringLiteral("The file on disk has changed since it was read: another program changed "
                                            "the curve of %1 otherwise than this edit; reload it and edit again.")
                                 .arg(pens.join(QStringLiteral(", ")))
                                 .toStdString())
    {
    }
};
} // namespace

QStringList TXMLHandler::ConflictingPens(const APen& pens)
{
    try {
        const auto disk = OnDisk();
        CheckSamePlaces(Tablets, Apps, Base, *disk);
        if (!SamePlaces(pens, Base))
            return {};
        const Merge m = MergeWith(pens, *disk, false);
        QStringList names;
        for (qsizetype i : m.Conflicts)
            names << PenName(i, *disk);
        return names;
    } catch (...) {
        return {}; // the write says what is wrong
    }
}

void TXMLHandler::SetOverwriteConflicts(bool on)
{
    OverwriteConflicts = on;
}

void TXMLHandler::SetPens(const APen& pens)
{
    Pens = pens;
    IncompleteUpdate = false;
    UpdateProblem.clear();
    // Asked for this placing only.
    const struct Forget {
        QList<TCurveFieldSet>& Asked;
        ~Forget() { Asked.clear(); }
    } forget{Asked};
    try {
        const auto disk = OnDisk();
        CheckSamePlaces(Tablets, Apps, Base, *disk);
        if (!SamePlaces(pens, Base))
            throw std::runtime_error("The curves to write are not those of this file's tablets and applications; "
                                     "reload it and edit again.");
        Merge m = MergeWith(pens, *disk, OverwriteConflicts);
        if (!m.Conflicts.isEmpty() && !OverwriteConflicts) {
            QStringList names;
            for (qsizetype i : m.Conflicts)
                names << PenName(i, *disk);
            throw Conflict(names);
        }
        Source = disk;
        Imported = false;
        Changes = !m.Splices.empty();
        if (!Changes) {
            Document = Source;
            return;
        }
        auto spliced = Spliced(*disk, m.Splices);
        spliced->Pens = m.Values;
        Document = spliced;
    } catch (const std::exception& e) {
        IncompleteUpdate = true;
        UpdateProblem = QString::fromUtf8(e.what());
        ShowMessage(QCoreApplication::translate("TXMLHandler", "Error writing preference file."));
    } catch (...) {
        IncompleteUpdate = true;
        ShowMessage(QCoreApplication::translate("TXMLHandler", "Error writing preference file."));
    }
}

QString TXMLHandler::UpdateRefusal() const
{
    if (!IncompleteUpdate)
        return {};
    return UpdateProblem.isEmpty() ? QStringLiteral("The new settings could not all be placed in the preference document.")
                                   : UpdateProblem;
}

bool TXMLHandler::UpdateChangesFile() const
{
    return Changes || Imported;
}

std::optional<TSeenFile> TXMLHandler::SeeOwnFile() const
{
    // The bytes the backup was copied from are the last read of the file.
    std::optional<TSeenFile> seen = BeforeReplace ? BeforeReplace() : std::nullopt;
    if (!seen && !Imported)
        seen = SeeFile(FileName);
    return seen;
}

void TXMLHandler::LastLook(const std::optional<TSeenFile>& seen) const
{
    // The new values were placed into what was read before: those must be the bytes last seen, and
    // the file must still be the one seen. Only the rename follows this.
    if (!seen)
        return; // an import placed nothing into what is there, and without a backup there is nothing to keep
    const bool same = Imported || (Source && seen->Size == Source->Stamp().Size && seen->Hash == Source->Stamp().Hash);
    if (!same || !StillStands(FileName, *seen))
        throw FileError("The file on disk changed while the new values were being placed: "
                        + QDir::toNativeSeparators(FileName).toStdString() + " was not written; write again.");
}

void TXMLHandler::WriteDocument(const QString& fileName)
{
    const std::string shown = QDir::toNativeSeparators(fileName).toStdString();
    if (!Document)
        throw FileError("No preference document is loaded: " + shown + " was not written.");
    if (IncompleteUpdate)
        throw FileError(UpdateRefusal().toStdString() + " " + shown + " was not written.");
    const QFileInfo info(fileName);
    const bool own = fileName == FileName || info.canonicalFilePath() == QFileInfo(FileName).canonicalFilePath();
    if (own && !Imported && !Changes)
        return; // the file already holds it
    // A link the file was named by stays a link: the file it names is the one replaced.
    const QString target = own && info.isSymLink() ? info.canonicalFilePath() : fileName;
    TStampHash written;
    const QByteArray bytes = Document->Bytes;
    std::optional<TSeenFile> seen;
    TWriteHooks hooks{[&written](std::string_view piece) { written.Add(piece); }, {}, {}};
    if (own) {
        hooks.BeforeReplace = [&] { seen = SeeOwnFile(); };
        hooks.LastLook = [&] { LastLook(seen); };
    }
    WriteFileSafely(target, TWriteMode::Replace, [&](ByteSink& out) { out.Append(View(bytes)); }, hooks);
    if (!own)
        return;
    // The file now holds the document: the next edit is measured against what was written.
    Document->SetStamp(StampOf(FileName, written));
    Source = Document;
    Changes = false;
    Imported = false;
    Base = Pens;
}

APen TXMLHandler::WrittenPens() const
{
    return Source ? Source->Pens : Pens;
}

void TXMLHandler::WriteBackup(const QString& backupName)
{
    if (!IncompleteUpdate && Document) {
        const QByteArray bytes = Document->Bytes;
        WriteNewFile(backupName, [&](ByteSink& out) { out.Append(View(bytes)); });
        return;
    }
    // The new values could not all be placed; the file as it is on disk is the one to keep.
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
