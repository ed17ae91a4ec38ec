#pragma once
// Which declared encodings the reader converts: pugixml reads UTF-8, UTF-16, UTF-32 and
// ISO-8859-1, and takes every other 8-bit encoding for UTF-8, which would garble the file.

#include <pugixml.hpp>

#include <string_view>

// The encoding that the document's XML declaration names; empty when it names none.
std::string_view DeclaredEncoding(const pugi::xml_document& doc);

// Whether text declared as declared and detected by pugixml as detected was read correctly
// whatever bytes it holds. Where not, it was still read correctly if every byte is ASCII.
bool IsConvertedEncoding(std::string_view declared, pugi::xml_encoding detected);

bool IsAscii(const void* bytes, size_t size);
