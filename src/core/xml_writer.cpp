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
using EscapeTable = std::array<std::string_view, 256>;

// The tree holds text and attribute values as they stood in the file, their references not
// decoded, so they are written back as they are. Only the quotes around attribute values are
// always double now, and white space there keeps its meaning as a reference.
constexpr EscapeTable MakeTable(Escape kind)
{
    EscapeTable t{};
    t['\n'] = Eol;
    if (kind != Escape::Attribute)
        return t;
    t['"'] = "&quot;";
    t['\r'] = "&#13;";
    t['\t'] = "&#9;";
    t['\n'] = "&#10;";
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
        while (*s && table[static_cast<unsigned char>(*s)].empty())
            ++s;
        out.Append(std::string_view(run, size_t(s - run)));
        if (!*s)
            return;
        out.Append(table[static_cast<unsigned char>(*s)]);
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
            if (Open(node, depth)) {
                node = node.first_child();
                ++depth;
                continue;
            }
            for (;;) {
                if (node.next_sibling()) {
                    node = node.next_sibling();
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

    // Writes a node, or the start tag of an element with children; true when its children follow.
    bool Open(pugi::xml_node n, int depth)
    {
        const bool inlined = bool(InlineRoot);
        const auto type = n.type();
        if (type == pugi::node_declaration)
            return false;
        if (!inlined)
            Indent(Out, depth);
        switch (type) {
        case pugi::node_element: {
            Out.Append('<');
            Out.Append(n.name());
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                Out.Append(' ');
                Out.Append(a.name());
                Out.Append("=\"");
                Put(Out, a.value(), AttributeTable);
                Out.Append('"');
            }
            const char* text = n.value(); // the element's own leading text
            if (!n.first_child() && !*text) {
                Out.Append("/>");
                break;
            }
            Out.Append('>');
            if (!inlined) {
                if (depth >= MaxIndentDepth || *text || HasTextChild(n))
                    InlineRoot = n;
                else
                    Out.Append(Eol);
            }
            Put(Out, text, RawTable);
            if (!n.first_child()) {
                Close(n, depth);
                return false;
            }
            return true;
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
            Out.Append(n.name());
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
        return false;
    }

    void Close(pugi::xml_node element, int depth)
    {
        if (!InlineRoot)
            Indent(Out, depth);
        Out.Append("</");
        Out.Append(element.name());
        Out.Append('>');
        if (InlineRoot == element)
            InlineRoot = {};
        if (!InlineRoot)
            Out.Append(Eol);
    }

    ByteSink& Out;
    pugi::xml_node InlineRoot; // the element whose content is being written on its line
};
} // namespace

void WriteXml(const pugi::xml_document& doc, ByteSink& out)
{
    Writer(out).Document(doc);
}
