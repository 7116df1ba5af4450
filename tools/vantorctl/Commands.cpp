#include "tools/vantorctl/Commands.h"

#include <algorithm>

namespace {

using Needs = CliCommand::Needs;

const std::vector<CliCommand>& Table()
{
    static const std::vector<CliCommand> commands {
        { "devices", "devices", "keyboards found: type, title, ids, interface, firmware, battery", Needs::AnyKeyboards,
            {}, RunDevices },
        { "status", "status", "type, profile, light mode, game locks, user lights and their slots", Needs::OneKeyboard,
            {}, RunStatus },
        { "profile", "profile [N]", "show the current profile, or apply profile N (1-5) as the window does",
            Needs::OneKeyboard, {}, RunProfile },
        { "light", "light list | light MODE", "the model's light modes; set one by number or English name",
            Needs::OneKeyboard, {}, RunLight },
        { "key", "key list | key set CODE ACTION",
            "key assignments; ACTION: default, system:ID|NAME, media:ID|NAME, mouse:ID|NAME, macro:ID, keys:[MOD+]KEY",
            Needs::OneKeyboard, {}, RunKey },
        { "macro", "macro list | show ID | delete ID | add NAME --steps S [--repeat N] [--repeat-delay MS]",
            "stored macros; S like \"down:A,delay:50,up:A\" (mdown:1, mup:1)", Needs::OneKeyboard,
            { "--steps", "--repeat", "--repeat-delay" }, RunMacro },
        { "locks", "locks [win=0|1] [alttab=0|1] [altf4=0|1]", "show or set the current profile's game locks",
            Needs::OneKeyboard, {}, RunLocks },
        { "userlight", "userlight list|add|rename|delete|paint|save|export|import",
            "user lights: add NAME, rename ID NAME, delete ID, paint ID CODE=RRGGBB..., save ID SLOT, export ID DIR, "
            "import FILE",
            Needs::OneKeyboard, {}, RunUserLight },
        { "music", "music [--mode N] [--seconds S] [--source tone:HZ|noise|silence|FILE.wav]",
            "lights follow what the computer plays until S seconds pass or Ctrl+C; --mode stores the visualisation mode",
            Needs::OneKeyboard, { "--mode", "--seconds", "--source" }, RunMusic },
        { "reset", "reset",
            "the Reset button: stored key assignments, macros and light modes back to the model's defaults, "
            "sent to the keyboard",
            Needs::OneKeyboard, {}, RunReset },
        { "descriptor", "descriptor --vid HEX --pid HEX --password HEX12",
            "print the device descriptor string for those values", Needs::Nothing, { "--vid", "--pid", "--password" },
            RunDescriptor },
        { "help", "help [COMMAND]", "all commands, or how one is called", Needs::Nothing, {}, RunHelp },
    };
    return commands;
}

} // namespace

std::span<const CliCommand> CliCommands() { return Table(); }

const CliCommand* FindCliCommand(const std::string& name)
{
    for (const CliCommand& command : Table())
        if (name == command.name)
            return &command;
    return nullptr;
}

bool OffersOption(const CliCommand& command, std::string_view option)
{
    return std::find(command.options.begin(), command.options.end(), option) != command.options.end();
}
