// vantorctl: the suite's command-line front end. It drives the same controller, device
// operations and stores as the window, so that anything the window can do to a
// keyboard can be scripted.
#include "platform/core/Log.h"
#include "tools/vantorctl/CliOptions.h"
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kVersion = "1.0.0";

void PrintHelp()
{
    std::printf("usage: vantorctl [options] <command> [arguments]\n"
                "\n"
                "options:\n"
                "  --demo[=TYPES]   attach emulated keyboards of these device types (default 301)\n"
                "  --trace FILE     append every HID report to FILE\n"
                "  --json           machine-readable output\n"
                "  --data-dir DIR   keep the profile stores in DIR instead of <Documents>/Vantor Files/\n"
                "  --lang 1033|2052 English or Simplified Chinese names\n"
                "  --help, --version\n"
                "Set VANTOR_DEBUG=1 to see the log of every layer on standard error.\n"
                "\n"
                "commands:\n");
    for (const CliCommand& command : CliCommands())
        std::printf("  %s\n      %s\n", command.usage, command.summary);
    std::printf("\n'vantorctl <command> --help' shows how a command is called.\n"
                "Exit status: 0 success, 1 a device or store operation failed, 2 bad usage.\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Every failure a command meets is reported by the command, in one line; the
    // libraries' own log lines appear only with VANTOR_DEBUG=1.
    Platform::SetLogThreshold(Platform::LogLevel::Off);
    std::string error;
    const auto options = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return CliSession::Fail(CliSession::kUsage, error + " (see vantorctl --help)");
    if (options->version) {
        std::printf("vantorctl %s\n", kVersion);
        return CliSession::kOk;
    }
    if (options->help || options->command.empty()) {
        PrintHelp();
        return options->help ? CliSession::kOk : CliSession::kUsage;
    }

    const CliCommand* command = FindCliCommand(options->command.front());
    if (!command)
        return CliSession::Fail(CliSession::kUsage,
            "unknown command '" + options->command.front() + "' (see vantorctl --help)");
    const std::vector<std::string> arguments(options->command.begin() + 1, options->command.end());
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf("usage: vantorctl %s\n%s\n", command->usage, command->summary);
        return CliSession::kOk;
    }

    CliSession session(*options);
    if (command->needsSession)
        if (const int status = session.Start(); status != CliSession::kOk)
            return status;
    const int status = command->run(session, arguments);
    if (status == CliSession::kOk)
        session.Out().Flush();
    return status;
}
