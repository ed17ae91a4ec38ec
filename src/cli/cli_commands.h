#pragma once
// Runs one request of stylarix-cli: results on out, messages on err; returns the exit status.

#include "cli_request.h"

#include <QTextStream>

enum CliStatus { Done = 0, BadFile = 1, BadUsage = 2 };

int RunCliRequest(const CliRequest& request, QTextStream& out, QTextStream& err);
