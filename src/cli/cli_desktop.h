#pragma once
// stylarix-cli desktop ... and the restore of a backup of desktop values: the Linux desktop's own
// stylus settings. Not built on Windows, which keeps none.

#include "cli_request.h"

#include <QTextStream>

int RunDesktopRequest(const CliRequest& request, QTextStream& out, QTextStream& err);
