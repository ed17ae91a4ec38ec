#include "byte_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
std::unique_ptr<QTemporaryDir> LinkFolder;
QStringList Links;
QStringList Given;       // the argument each link was made for, as text
QStringList Unreachable; // arguments that are not UTF-8 and got no link

#ifndef _WIN32
// The absolute form of a relative name, as bytes: the link's target must not depend on where
// the link stands.
QByteArray Absolute(const QByteArray& name)
{
    if (name.startsWith('/'))
        return name;
    QByteArray here(4096, '\0');
    while (!::getcwd(here.data(), size_t(here.size()))) {
        if (errno != ERANGE)
            return name;
        here.resize(here.size() * 2);
    }
    return QByteArray(here.constData()) + '/' + name;
}

QString LinkTo(const QByteArray& name)
{
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return {};
    if (!LinkFolder) {
        LinkFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/stylarix-names-XXXXXX"));
        if (!LinkFolder->isValid())
            return {};
    }
    // The name as text, with each byte that is not UTF-8 shown as U+FFFD, so messages still say
    // which file is meant.
    const QString shown = QFile::decodeName(name).section(QLatin1Char('/'), -1);
    const QString link = LinkFolder->filePath(QStringLiteral("%1/%2").arg(Links.size()).arg(shown));
    if (!QDir().mkpath(QFileInfo(link).absolutePath())
        || ::symlink(Absolute(name).constData(), QFile::encodeName(link).constData()) != 0)
        return {};
    Links << link;
    Given << QFile::decodeName(name);
    return link;
}
#endif
} // namespace

QStringList ArgumentsAsText([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
#ifdef _WIN32
    return QCoreApplication::arguments(); // from the wide command line: every name is text there
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        QString text = QFile::decodeName(bytes);
        if (i > 0 && QFile::encodeName(text) != bytes) {
            const QString link = LinkTo(bytes);
            if (link.isEmpty())
                Unreachable << text;
            else
                text = link;
        }
        arguments << text;
    }
    return arguments;
#endif
}

bool IsByteNameLink(const QString& path)
{
    return !Links.isEmpty() && Links.contains(QDir::cleanPath(QDir::fromNativeSeparators(path)));
}

bool IsUnreachableByteName(const QString& text)
{
    return !text.isEmpty() && Unreachable.contains(text);
}

QString AsGiven(const QString& path)
{
    const qsizetype i = Links.isEmpty() ? -1 : Links.indexOf(QDir::cleanPath(QDir::fromNativeSeparators(path)));
    return i < 0 ? path : Given.at(i);
}
