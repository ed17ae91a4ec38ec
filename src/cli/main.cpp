// stylarix-cli: the preference file from the command line.
#include "cli_commands.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The same bytes as on every system: a curve written to standard output equals its file.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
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
