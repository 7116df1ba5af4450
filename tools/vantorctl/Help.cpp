/*
 * Prints the command-line help: a short usage line to any stream, the full option list followed by
 * one usage and summary pair per entry of CliCommands(), and the usage of a single command.
 * RunHelp picks between the last two, depending on whether it is given a command word.
 */
#include "tools/vantorctl/Help.h"

#include "tools/vantorctl/CliSession.h"

// Writes to the given stream, unlike the other printers here, which always use standard output.
void PrintUsage(std::FILE* to)
{
    std::fprintf(to, "usage: vantorctl [options] <command> [arguments]\n"
                     "'vantorctl help' lists the commands and options.\n");
}

void PrintHelp()
{
    std::printf("usage: vantorctl [options] <command> [arguments]\n"
                "\n"
                "options (anywhere on the line; '--' ends them):\n"
                "  --demo[=TYPES]   emulated keyboards of these device types instead of USB ones\n"
                "                   (default 301); VANTOR_DEMO=TYPES or VANTOR_DEMO=1 does the same\n"
                "  --demo-reset     the emulated keyboards start as from the factory\n"
                "  --device ID      the keyboard to work on when several are attached: its interface\n"
                "                   name, VID:PID in hex, or its device type\n"
                "  --trace FILE     append every HID report to FILE\n"
                "  --json           machine-readable output\n"
                "  --data-dir DIR   keep the profile stores in DIR instead of <Documents>/Vantor Files/\n"
                "  --lang 1033|2052 English or Simplified Chinese names\n"
                "  --help, --version\n"
                "Set VANTOR_DEBUG=1 to see the log of every layer on standard error.\n"
                "\n"
                "commands:\n");
    // Each entry of CliCommands() prints its usage line and an indented summary, in that table's
    // order.
    for (const CliCommand& command : CliCommands())
        std::printf("  %s\n      %s\n", command.usage, command.summary);
    std::printf("\n'vantorctl help <command>' shows how a command is called.\n"
                "Exit status: 0 success, 1 a device or store operation failed, 2 bad usage.\n");
}

void PrintCommandHelp(const CliCommand& command)
{
    std::printf("usage: vantorctl %s\n%s\n", command.usage, command.summary);
}

int RunHelp(CliSession&, const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        PrintHelp();
        return CliSession::kOk;
    }
    // More than one word, or a word FindCliCommand does not know, is a usage error; "help" with no
    // words prints the full help.
    const CliCommand* command = arguments.size() == 1 ? FindCliCommand(arguments[0]) : nullptr;
    if (!command)
        return CliSession::Fail(CliSession::kUsage, "help takes one command word, e.g. help macro");
    PrintCommandHelp(*command);
    return CliSession::kOk;
}
