#include "xml_encoding.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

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

pugi::xml_encoding DetectEncoding(const char* bytes, size_t size)
{
    // pugixml tells the encoding before it parses: the head of the file is enough, cut at a
    // whole number of UTF-32 units. The parse of a head fails; its encoding is still the file's.
    constexpr size_t Head = 4096;
    pugi::xml_document head;
    return head.load_buffer(bytes, size < Head ? size : Head, pugi::parse_minimal | pugi::parse_declaration).encoding;
}

namespace {
std::optional<QStringConverter::Encoding> QtEncoding(pugi::xml_encoding encoding)
{
    switch (encoding) {
    case pugi::encoding_utf16_le: return QStringConverter::Utf16LE;
    case pugi::encoding_utf16_be: return QStringConverter::Utf16BE;
    case pugi::encoding_utf32_le: return QStringConverter::Utf32LE;
    case pugi::encoding_utf32_be: return QStringConverter::Utf32BE;
    case pugi::encoding_latin1: return QStringConverter::Latin1;
    default: return std::nullopt;
    }
}
// A byte order mark stays a character of the text, so that it comes back where it was.
constexpr auto KeepBom = QStringConverter::Flag::ConvertInitialBom;
} // namespace

bool IsTranscoded(pugi::xml_encoding encoding)
{
    return QtEncoding(encoding).has_value();
}

std::optional<QByteArray> ToUtf8(const QByteArray& bytes, pugi::xml_encoding encoding)
{
    const auto qt = QtEncoding(encoding);
    if (!qt)
        return bytes;
    QStringDecoder decode(*qt, KeepBom);
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    QByteArray utf8 = QStringEncoder(QStringConverter::Utf8, KeepBom)(text);
    if (FromUtf8(utf8, encoding) != bytes)
        return std::nullopt;
    return utf8;
}

QByteArray FromUtf8(const QByteArray& text, pugi::xml_encoding encoding)
{
    const auto qt = QtEncoding(encoding);
    if (!qt)
        return text;
    return QStringEncoder(*qt, KeepBom)(QStringDecoder(QStringConverter::Utf8, KeepBom)(text));
}
