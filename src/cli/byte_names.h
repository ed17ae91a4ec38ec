#pragma once
// File names given on the command line whose bytes are not UTF-8. Qt names files by text, and
// such a name has no text that leads back to its bytes: each existing one is reached through a
// link, made for this run, whose own name is text.

#include <QStringList>

// The arguments as text; an argument that names an existing file by bytes that are not UTF-8 is
// replaced by a link to that file, which lasts until the program ends.
QStringList ArgumentsAsText(int argc, char** argv);

// Whether path is such a link. A write must not go through it: the file's replacement would
// take the link's place, not the file's.
bool IsByteNameLink(const QString& path);
