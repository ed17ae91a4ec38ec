#pragma once
// File names given on the command line whose bytes are not UTF-8. Qt names files by text, and
// such a name has no text that leads back to its bytes: each existing one is reached through a
// link, made for this run, whose own name is text.

#include <QStringList>

// The arguments as text; an argument that names an existing file by bytes that are not UTF-8 is
// replaced by a link to that file, which lasts until the program ends.
QStringList ArgumentsAsText(int argc, char** argv);

// Whether text is that of an argument whose bytes are not UTF-8 and that got no link (no file
// has the name, or it could not be reached). Its text names another file, the one spelled with
// U+FFFD: it must be used for nothing.
bool IsUnreachableByteName(const QString& text);

// For a link made for an argument, the argument as text (U+FFFD for the bytes that are not
// UTF-8), as the person typed it; any other path as it is.
QString AsGiven(const QString& path);

// Whether path is such a link. A write must not go through it: the file's replacement would
// take the link's place, not the file's.
bool IsByteNameLink(const QString& path);
