// vantorctl: the suite's command-line front end. It drives the same controller, device
// operations and stores as the window, so that anything the window can do to a
// keyboard can be scripted.
#include "platform/core/Log.h"
#include "platform/hid/DemoRequest.h"
#include "tools/vantorctl/CliOptions.h"
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"
#include "tools/vantorctl/Help.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kVersion = "1.0.0";

bool IsDecimal(const std::string& text) { return text.find_first_not_of("0123456789,") == std::string::npos; }

} // namespace

int main(int argc, char** argv)
{
    // Every failure a command meets is reported by the command, in one line; the
    // libraries' own log lines appear only with VANTOR_DEBUG=1.
    Platform::SetLogThreshold(Platform::LogLevel::Off);
    std::string error;
    const auto options = ParseCliOptions(
        std::vector<std::string>(argv + 1, argv + argc), std::getenv(Platform::Hid::kDemoVariable), error);
    if (!options)
        return CliSession::Fail(CliSession::kUsage, error + " (see vantorctl help)");
    if (options->version) {
        std::printf("vantorctl %s\n", kVersion);
        return CliSession::kOk;
    }
    if (options->command.empty()) {
        if (options->help) {
            PrintHelp();
            return CliSession::kOk;
        }
        PrintUsage(stderr);
        return CliSession::kUsage;
    }

    const std::string& word = options->command.front();
    const CliCommand* command = FindCliCommand(word);
    if (!command)
        return CliSession::Fail(CliSession::kUsage, "unknown command '" + word + "'"
                + (IsDecimal(word) ? " (emulated keyboards are chosen with --demo=" + word + ")" : "")
                + " (see vantorctl help)");
    if (options->help) {
        PrintCommandHelp(*command);
        return CliSession::kOk;
    }

    const std::vector<std::string> arguments(options->command.begin() + 1, options->command.end());
    CliSession session(*options);
    if (command->needs != CliCommand::Needs::Nothing)
        if (const int status = session.Start(command->needs); status != CliSession::kOk)
            return status;
    const int status = command->run(session, arguments);
    if (status == CliSession::kOk)
        session.Out().Flush();
    return status;
}
