#pragma once
// Finding elements and reading and setting their text. Every walk here is a loop, never a
// recursion, so a deeply nested file cannot exhaust the stack.

#include <pugixml.hpp>

#include <span>
#include <string>
#include <string_view>

// The first element with each name in document order among the descendants of root (root itself
// excluded). found[i] stays empty where names[i] does not occur. One pass for all names.
void FindFirstElements(pugi::xml_node root, std::span<const char* const> names, std::span<pugi::xml_node> found);

// The first direct child element with each name (at most 64 names), in one pass over the
// children. found[i] stays as it is where names[i] does not occur.
void FindChildElements(pugi::xml_node node, std::span<const char* const> names, std::span<pugi::xml_node> found);

// The tree keeps an element's leading text in the element itself (pugixml's parse_embed_pcdata:
// a third fewer nodes in a preference file); the functions here read text in either place.

// All text and CDATA below node, joined in document order. The view points into the tree or
// into scratch.
std::string_view TextContent(pugi::xml_node node, std::string& scratch);

// TextContent of a document read without decoding references (so that a save writes them back
// as they stood): character and predefined entity references decoded, undeclared ones kept.
std::string_view DecodedTextContent(pugi::xml_node node, std::string& scratch);
