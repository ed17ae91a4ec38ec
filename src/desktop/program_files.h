#pragma once
// The files the program carries beside itself (a helper program, a library loaded when first
// needed): there when installed; used from the build folder, where the build made them.

#include <QString>

enum class TProgramFileKind { Library, Program };

// The path of the file named name beside the program, or built (empty: none) where only that
// one is there; the one beside the program when neither is, for the error that follows to name.
QString ProgramFile(const QString& name, const QString& built, TProgramFileKind kind);
