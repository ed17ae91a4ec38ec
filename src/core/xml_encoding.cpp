#include "xml_encoding.h"

#include <QByteArray>

std::string_view DeclaredEncoding(const pugi::xml_document& doc)
{
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration)
            return n.attribute("encoding").value();
    return {};
}

bool IsConvertedEncoding(std::string_view declared, pugi::xml_encoding detected)
{
    if (declared.empty())
        return true;
    const QByteArray name = QByteArray(declared.data(), qsizetype(declared.size())).trimmed().toLower();
    switch (detected) {
    case pugi::encoding_utf8:
        return name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii";
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be:
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be:
        // Told by the byte order mark or the first bytes, which decide over the declaration.
        return true;
    case pugi::encoding_latin1:
        return true; // chosen from the declaration itself
    default:
        return false;
    }
}

bool IsAscii(const void* bytes, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    unsigned char any = 0;
    for (size_t i = 0; i < size; ++i)
        any |= p[i];
    return any < 0x80;
}
