// stylarix-cli: the preference file from the command line.
#include "cli_commands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CliParse parse = ParseCommandLine(QCoreApplication::arguments());
    if (!parse.Request) {
        err << "stylarix-cli: " << parse.Error << "\n" << "Try 'stylarix-cli --help'.\n";
        return BadUsage;
    }
    const int status = RunCliRequest(*parse.Request, out, err);
    out.flush();
    err.flush();
    return status;
}
