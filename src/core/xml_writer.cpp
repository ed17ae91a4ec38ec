#include "xml_writer.h"

#include <array>
#include <cstring>

namespace {
constexpr std::string_view Eol = "\r\n";

// Deeper content goes on its element's line: two blanks a level for every level would make a
// deeply nested file's output grow with the square of its depth (gigabytes from a few hundred kB).
constexpr int MaxIndentDepth = 64;

enum class Escape { Attribute, Raw };

// What each byte becomes; empty where it is written as it is.
struct EscapeTable {
    std::array<bool, 256> Special{};
    std::array<std::string_view, 256> As{};
};

// The tree holds text and attribute values as they stood in the file, their references not
// decoded, so they are written back as they are. Only the quotes around attribute values are
// always double now, and white space there keeps its meaning as a reference.
constexpr EscapeTable MakeTable(Escape kind)
{
    EscapeTable t{};
    const auto set = [&t](char c, std::string_view as) {
        t.Special[static_cast<unsigned char>(c)] = true;
        t.As[static_cast<unsigned char>(c)] = as;
    };
    t.Special[0] = true; // the end
    set('\n', Eol);
    if (kind != Escape::Attribute)
        return t;
    set('"', "&quot;");
    set('\r', "&#13;");
    set('\t', "&#9;");
    set('\n', "&#10;");
    return t;
}

constexpr EscapeTable AttributeTable = MakeTable(Escape::Attribute);
constexpr EscapeTable RawTable = MakeTable(Escape::Raw);

// Copies s, replacing the bytes that table names. Values are short and most hold none of them:
// one test per byte, then the whole run in one copy.
void Put(ByteSink& out, const char* s, const EscapeTable& table)
{
    for (;;) {
        const char* run = s;
        while (!table.Special[static_cast<unsigned char>(*s)])
            ++s;
        out.Append(std::string_view(run, size_t(s - run)));
        if (!*s)
            return;
        out.Append(table.As[static_cast<unsigned char>(*s)]);
        ++s;
    }
}

void Indent(ByteSink& out, int depth)
{
    static constexpr char blanks[] = "                                                                ";
    size_t n = size_t(depth) * 2;
    while (n) {
        const size_t chunk = n < sizeof blanks - 1 ? n : sizeof blanks - 1;
        out.Append(std::string_view(blanks, chunk));
        n -= chunk;
    }
}

bool IsText(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

bool HasTextChild(pugi::xml_node n)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (IsText(c))
            return true;
    return false;
}

void PutCData(ByteSink& out, const char* s)
{
    // "]]>" cannot stand inside one section: close and reopen between "]]" and ">".
    out.Append("<![CDATA[");
    for (const char* end; (end = std::strstr(s, "]]>")); s = end + 2) {
        std::string part(s, size_t(end - s) + 2);
        Put(out, part.c_str(), RawTable);
        out.Append("]]><![CDATA[");
    }
    Put(out, s, RawTable);
    out.Append("]]>");
}

class Writer {
public:
    explicit Writer(ByteSink& out)
        : Out(out)
    {
    }

    void Document(const pugi::xml_document& doc)
    {
        Declaration(doc);
        pugi::xml_node node = doc.first_child();
        int depth = 0;
        while (node) {
            if (pugi::xml_node first = Open(node, depth)) {
                node = first;
                ++depth;
                continue;
            }
            for (;;) {
                if (pugi::xml_node next = node.next_sibling()) {
                    node = next;
                    break;
                }
                node = node.parent();
                --depth;
                if (node == doc) {
                    node = {};
                    break;
                }
                Close(node, depth);
            }
        }
    }

private:
    void Declaration(const pugi::xml_document& doc)
    {
        const char* version = "1.0";
        bool standalone = false;
        for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_declaration)
                continue;
            if (pugi::xml_attribute v = n.attribute("version"))
                version = v.value();
            standalone = std::strcmp(n.attribute("standalone").value(), "yes") == 0;
            break;
        }
        Out.Append("<?xml version=\"");
        Put(Out, version, AttributeTable);
        Out.Append("\" encoding=\"utf-8\"");
        if (standalone)
            Out.Append(" standalone=\"yes\"");
        Out.Append("?>");
        Out.Append(Eol);
    }

    // Writes a node, or the start tag of an element with children; returns its first child
    // when its children follow. Every call into pugixml costs: each is asked once.
    pugi::xml_node Open(pugi::xml_node n, int depth)
    {
        const bool inlined = Inlined;
        const auto type = n.type();
        if (type == pugi::node_declaration)
            return {};
        if (!inlined)
            Indent(Out, depth);
        switch (type) {
        case pugi::node_element: {
            Out.Append('<');
            const char* name = n.name();
            const size_t length = Out.AppendString(name);
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                Out.Append(' ');
                Out.AppendString(a.name());
                Out.Append(std::string_view("=\""));
                Put(Out, a.value(), AttributeTable);
                Out.Append('"');
            }
            const char* text = n.value(); // the element's own leading text
            const pugi::xml_node first = n.first_child();
            if (!first && !*text) {
                Out.Append(std::string_view("/>"));
                break;
            }
            Out.Append('>');
            if (!first) { // text alone: the whole element on its line
                Put(Out, text, RawTable);
                Out.Append(std::string_view("</"));
                Out.Append(std::string_view(name, length));
                Out.Append('>');
                break;
            }
            if (!inlined) {
                if (depth >= MaxIndentDepth || *text || HasTextChild(n)) {
                    InlineRoot = n;
                    Inlined = true;
                } else {
                    Out.Append(Eol);
                }
            }
            Put(Out, text, RawTable);
            return first;
        }
        case pugi::node_pcdata:
            Put(Out, n.value(), RawTable);
            break;
        case pugi::node_cdata:
            PutCData(Out, n.value());
            break;
        case pugi::node_comment:
            Out.Append("<!--");
            Put(Out, n.value(), RawTable);
            Out.Append("-->");
            break;
        case pugi::node_pi:
            Out.Append("<?");
            Out.AppendString(n.name());
            if (*n.value()) {
                Out.Append(' ');
                Put(Out, n.value(), RawTable);
            }
            Out.Append("?>");
            break;
        case pugi::node_doctype:
            Out.Append("<!DOCTYPE ");
            Put(Out, n.value(), RawTable);
            Out.Append('>');
            break;
        default:
            break;
        }
        if (!inlined)
            Out.Append(Eol);
        return {};
    }

    void Close(pugi::xml_node element, int depth)
    {
        if (!Inlined)
            Indent(Out, depth);
        Out.Append(std::string_view("</"));
        Out.AppendString(element.name());
        Out.Append('>');
        if (Inlined && InlineRoot == element)
            Inlined = false;
        if (!Inlined)
            Out.Append(Eol);
    }

    ByteSink& Out;
    bool Inlined = false;      // content is being written on the line of
    pugi::xml_node InlineRoot; // this element
};
} // namespace

void WriteXml(const pugi::xml_document& doc, ByteSink& out)
{
    Writer(out).Document(doc);
}
