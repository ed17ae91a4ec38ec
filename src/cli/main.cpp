// stylarix-cli: the preference file from the command line.
#include "byte_names.h"
#include "cli_commands.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {
// Standard error where every message line starts with the program's name, as other command-line
// tools write theirs; indented lines continue the message above them.
class NamedErrors : public QIODevice {
public:
    NamedErrors()
    {
        Target.open(stderr, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        QByteArray text;
        for (qint64 i = 0; i < size; ++i) {
            if (AtLineStart && data[i] != ' ' && data[i] != '\n')
                text += "stylarix-cli: ";
            text += data[i];
            AtLineStart = data[i] == '\n';
        }
        Target.write(text);
        Target.flush();
        return size;
    }

private:
    QFile Target;
    bool AtLineStart = true;
};
} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The same bytes as on every system: a curve written to standard output equals its file.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    NamedErrors errors;
    QTextStream err(&errors);
    const CliParse parse = ParseCommandLine(ArgumentsAsText(argc, argv));
    if (!parse.Request) {
        err << parse.Error << "\n" << "Try 'stylarix-cli --help'.\n";
        return BadUsage;
    }
    int status = RunCliRequest(*parse.Request, out, err);
    // Output that did not all arrive (a full disk, a closed pipe) is a failure, whatever was done.
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        err << "unable to write to standard output\n";
        status = status == Done ? BadFile : status;
    }
    err.flush();
    return status;
}
