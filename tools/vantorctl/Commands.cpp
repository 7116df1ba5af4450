/*
 * Holds the fixed table of vantorctl's commands, giving each its word, usage line, summary,
 * whether it needs a started session, and the function that runs it. CliCommands exposes the whole
 * table in its declared order. FindCliCommand looks up a word by exact match and returns nullptr
 * when nothing matches.
 */
#include "tools/vantorctl/Commands.h"

#include <array>

namespace {

// Only descriptor is marked as needing no session; every other entry works on a started keyboard
// session.
const std::array kCommands {
    CliCommand { "devices", "devices", "keyboards found: type, title, ids, interface, firmware, battery", true,
        RunDevices },
    CliCommand { "status", "status", "type, profile, light mode, game locks, user lights and their slots", true,
        RunStatus },
    CliCommand { "profile", "profile [N]", "show the current profile, or apply profile N (1-5) as the window does", true,
        RunProfile },
    CliCommand { "light", "light list | light MODE", "the model's light modes; set one by number or English name", true,
        RunLight },
    CliCommand { "key", "key list | key set CODE ACTION",
        "key assignments; ACTION: default, system:ID|NAME, media:ID|NAME, mouse:ID|NAME, macro:ID, keys:[MOD+]KEY", true,
        RunKey },
    CliCommand { "macro", "macro list | show ID | delete ID | add NAME --steps S",
        "stored macros; S like \"down:A,delay:50,up:A\" (mdown:1, mup:1), with --repeat N --repeat-delay MS", true,
        RunMacro },
    CliCommand { "locks", "locks [win=0|1] [alttab=0|1] [altf4=0|1]", "show or set the current profile's game locks",
        true, RunLocks },
    CliCommand { "userlight", "userlight list|add|rename|delete|paint|save|export|import",
        "user lights: add NAME, rename ID NAME, delete ID, paint ID CODE=RRGGBB..., save ID SLOT, export ID DIR, "
        "import FILE",
        true, RunUserLight },
    CliCommand { "music", "music [--mode N] [--seconds S] [--source tone:HZ|noise|silence|FILE.wav]",
        "lights follow what the computer plays until S seconds pass or Ctrl+C; --mode stores the visualisation mode",
        true, RunMusic },
    CliCommand { "reset", "reset", "the Reset button: the keyboard and its stored profiles back to defaults", true,
        RunReset },
    CliCommand { "descriptor", "descriptor --vid HEX --pid HEX --password HEX12",
        "print the device descriptor string for those values", false, RunDescriptor },
};

} // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const CliCommand> CliCommands() { return kCommands; }

const CliCommand* FindCliCommand(const std::string& name)
{
    // A linear, case-sensitive scan. The names in the table are unique, so the first match is the
    // only one.
    for (const CliCommand& command : kCommands)
        if (name == command.name)
            return &command;
    return nullptr;
}
