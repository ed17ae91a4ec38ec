#pragma once
// The written form of a preference document: UTF-8 declaration, two-blank indentation,
// CR LF line ends. Elements holding text are written on one line, so text survives a
// read-and-write unchanged.

#include "file_io.h"

#include <pugixml.hpp>

void WriteXml(const pugi::xml_document& doc, ByteSink& out);
