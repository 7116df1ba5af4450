#pragma once

#include "tools/vantorctl/Commands.h"

#include <cstdio>

// The usage line and where to read on, for a call without a command.
void PrintUsage(std::FILE* to);
// Every option and command, for --help and help.
void PrintHelp();
// How one command is called.
void PrintCommandHelp(const CliCommand& command);
