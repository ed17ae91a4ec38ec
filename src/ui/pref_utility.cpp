/*
 * Searches a fixed list of paths for an executable, and runs a program while draining its output.
 * FindPrefUtility returns the first listed path that is a regular file; RunToEnd takes any path
 * and blocks the calling thread until the process ends.
 */
#include "pref_utility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

QStringList PrefUtilityPlaces()
{
    // An unset variable counts as empty: the paths then start at the root.
    const QString programFiles = QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles"));
    QStringList places;
    for (const char* place : {"/Tablet/Wacom/32/PrefUtil.exe", "/Tablet/Pen/32/PrefUtil.exe",
                              "/Tablet/ISD/Setup/Prefutil.exe"})
        places << programFiles + QLatin1String(place);
    return places;
}

QString FindPrefUtility()
{
    for (const QString& path : PrefUtilityPlaces())
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

void RunToEnd(const QString& program)
{
    QProcess process;
    process.setProgram(QDir::toNativeSeparators(program));
    process.setArguments({});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QIODevice::ReadOnly);
    // -1 waits without a time limit.
    if (!process.waitForStarted(-1))
        throw std::runtime_error(QCoreApplication::translate("TTabletForm", "Unable to start %1: %2")
                                     .arg(QDir::toNativeSeparators(program), process.errorString())
                                     .toStdString());
    // Each wait returns early when the program ends; meanwhile it gathers what the program wrote.
    while (process.state() != QProcess::NotRunning) {
        // The loop condition decides when to stop, so the result is ignored. Emptying both buffers
        // each round keeps them from growing with a talkative program. The exit code is not
        // examined: a failed run returns normally.
        process.waitForFinished(100);
        process.readAllStandardOutput();
        process.readAllStandardError();
    }
}
