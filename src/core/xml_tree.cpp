#include "xml_tree.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace {
// The next node after n in document order within root's subtree, or an empty node.
pugi::xml_node NextInDocument(pugi::xml_node n, pugi::xml_node root, bool descend = true)
{
    if (descend && n.first_child())
        return n.first_child();
    while (n && n != root) {
        if (n.next_sibling())
            return n.next_sibling();
        n = n.parent();
    }
    return {};
}

bool IsText(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}
} // namespace

void FindFirstElements(pugi::xml_node root, std::span<const char* const> names, std::span<pugi::xml_node> found)
{
    size_t missing = names.size();
    for (pugi::xml_node n = root.first_child(); n && missing; n = NextInDocument(n, root)) {
        if (n.type() != pugi::node_element)
            continue;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!found[i] && std::strcmp(n.name(), names[i]) == 0) {
                found[i] = n;
                --missing;
            }
        }
    }
}

void FindChildElements(pugi::xml_node node, std::span<const char* const> names, std::span<pugi::xml_node> found)
{
    // One pass over the children, reading each name once: a lookup per name would compare every
    // name with every child, and a settings element has two dozen children whose names lie
    // scattered through the file's memory. Every call into pugixml costs: the names still
    // missing are bits, and only a matching name has its node's type asked (text and comments
    // have no name; a processing instruction may).
    assert(names.size() <= 64);
    uint64_t missing = names.size() == 64 ? ~uint64_t(0) : (uint64_t(1) << names.size()) - 1;
    uint64_t firsts[4] = {}; // the first bytes of the names, as bits: most children start otherwise
    for (const char* name : names)
        firsts[static_cast<unsigned char>(name[0]) >> 6] |= uint64_t(1) << (static_cast<unsigned char>(name[0]) & 63);
    for (pugi::xml_node c = node.first_child(); missing && c; c = c.next_sibling()) {
        const char* name = c.name();
        const auto first = static_cast<unsigned char>(name[0]);
        if (!(firsts[first >> 6] >> (first & 63) & 1))
            continue;
        for (uint64_t m = missing; m; m &= m - 1) {
            const int i = std::countr_zero(m);
            if (name[0] == names[i][0] && std::strcmp(name, names[i]) == 0 && c.type() == pugi::node_element) {
                found[i] = c;
                missing &= ~(uint64_t(1) << i);
                break;
            }
        }
    }
}

std::string_view TextContent(pugi::xml_node node, std::string& scratch)
{
    const pugi::xml_node first = node.first_child();
    if (!first)
        return node.value(); // an element's own text, or nothing
    if (!*node.value() && !first.next_sibling() && IsText(first))
        return first.value();
    scratch = node.value();
    for (pugi::xml_node n = first; n; n = NextInDocument(n, node))
        if (IsText(n) || n.type() == pugi::node_element)
            scratch += n.value();
    return scratch;
}

namespace {
// Text as read raw, with its character and predefined entity references replaced by pugixml's
// own decoder. An undeclared reference stays as written.
void AppendDecoded(std::string& out, const char* raw)
{
    if (!std::strchr(raw, '&')) {
        out += raw;
        return;
    }
    std::string fragment = std::string("<t>") + raw + "</t>";
    pugi::xml_document doc;
    if (doc.load_buffer(fragment.data(), fragment.size(), pugi::parse_minimal | pugi::parse_escapes, pugi::encoding_utf8))
        out += doc.document_element().child_value();
    else
        out += raw;
}
} // namespace

std::string_view DecodedTextContent(pugi::xml_node node, std::string& scratch)
{
    const pugi::xml_node first = node.first_child();
    if (!first && !std::strchr(node.value(), '&'))
        return node.value();
    scratch.clear();
    AppendDecoded(scratch, node.value());
    for (pugi::xml_node n = first; n; n = NextInDocument(n, node)) {
        if (n.type() == pugi::node_cdata)
            scratch += n.value();
        else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_element)
            AppendDecoded(scratch, n.value());
    }
    return scratch;
}
