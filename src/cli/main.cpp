// stylarix-cli: the preference file from the command line.
#include "byte_names.h"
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
    const CliParse parse = ParseCommandLine(ArgumentsAsText(argc, argv));
    if (!parse.Request) {
        err << "stylarix-cli: " << parse.Error << "\n" << "Try 'stylarix-cli --help'.\n";
        return BadUsage;
    }
    int status = RunCliRequest(*parse.Request, out, err);
    // Output that did not all arrive (a full disk, a closed pipe) is a failure, whatever was done.
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        err << "stylarix-cli: unable to write to standard output\n";
        status = status == Done ? BadFile : status;
    }
    err.flush();
    return status;
}
