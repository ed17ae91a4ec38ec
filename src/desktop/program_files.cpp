/*
 * Chooses where a companion file is taken from: the one beside the program wins, even if a built
 * one exists, and a program must be executable to count as there.
 */
#include "program_files.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
bool Usable(const QString& path, TProgramFileKind kind)
{
    const QFileInfo file(path);
    return kind == TProgramFileKind::Program ? file.isExecutable() && file.isFile() : file.isFile();
}
} // namespace

QString ProgramFile(const QString& name, const QString& built, TProgramFileKind kind)
{
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    if (Usable(beside, kind) || built.isEmpty() || !Usable(built, kind))
        return beside;
    return built;
}
