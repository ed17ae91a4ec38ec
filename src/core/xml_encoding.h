#pragma once
// Which declared encodings the reader converts: pugixml reads UTF-8, UTF-16, UTF-32 and
// ISO-8859-1, and takes every other 8-bit encoding for UTF-8, which would garble the file.

#include <pugixml.hpp>

#include <QByteArray>

#include <optional>
#include <string_view>

// The encoding that the document's XML declaration names; empty when it names none.
std::string_view DeclaredEncoding(const pugi::xml_document& doc);

// Whether text declared as declared and detected by pugixml as detected was read correctly
// whatever bytes it holds. Where not, it was still read correctly if every byte is ASCII.
bool IsConvertedEncoding(std::string_view declared, pugi::xml_encoding detected);

bool IsAscii(const void* bytes, size_t size);

// The file's text as UTF-8, and back. A preference file is edited in UTF-8 and written back in
// its own encoding (byte order mark and byte order kept), so that a UTF-16 file stays UTF-16.

// The encoding pugixml reads bytes in, told from their first bytes and the declaration.
pugi::xml_encoding DetectEncoding(const char* bytes, size_t size);

// Whether text in this encoding is edited through a UTF-8 copy (UTF-8 itself is edited as is).
bool IsTranscoded(pugi::xml_encoding encoding);

// bytes in encoding as UTF-8; nothing where the way back would not give the very same bytes
// (a broken sequence, an odd byte at the end).
std::optional<QByteArray> ToUtf8(const QByteArray& bytes, pugi::xml_encoding encoding);

// UTF-8 text in encoding, character for character.
QByteArray FromUtf8(const QByteArray& text, pugi::xml_encoding encoding);
