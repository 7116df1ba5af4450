#include "tools/vantorctl/Commands.h"

#include <array>

namespace {

const std::array kCommands {
    CliCommand { "devices", "devices", "keyboards found: type, title, ids, interface, firmware, battery", true,
        RunDevices },
    CliCommand { "status", "status", "device type, current profile, game locks", true, RunStatus },
    CliCommand { "key", "key list", "the current profile's key assignments", true, RunKey },
    CliCommand { "macro", "macro list | macro show ID", "the stored macros and their steps", true, RunMacro },
    CliCommand { "descriptor", "descriptor --vid HEX --pid HEX --password HEX12",
        "print the device descriptor string for those values", false, RunDescriptor },
};

} // namespace

std::span<const CliCommand> CliCommands() { return kCommands; }

const CliCommand* FindCliCommand(const std::string& name)
{
    for (const CliCommand& command : kCommands)
        if (name == command.name)
            return &command;
    return nullptr;
}
