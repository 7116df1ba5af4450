#pragma once

// Keyboards that are plugged in but that this user may not open, and the remedy the
// suite ships: its udev rule, installed for the whole system through pkexec. The
// programs never run as root themselves; only the helper that copies the rule does,
// after polkit has asked for an administrator's consent.

#include "platform/core/Export.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Platform::Hid {

struct UsbDeviceId {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// The interfaces of these devices that are present but whose nodes this user may not
// open, by interface name. Empty when every present one opens (or none is present).
VANTOR_EXPORT std::vector<std::string> FindInaccessibleInterfaces(const std::vector<UsbDeviceId>& devices);

// The rule that grants access and the command that installs it.
struct VANTOR_EXPORT UdevRuleInstall {
    // The rule file shipped beside the programs.
    std::string rulePath;
    // pkexec with the absolute path of the helper shipped beside the programs; it takes
    // no arguments, so nothing a user or a device names reaches the root side.
    std::vector<std::string> command;

    // The command for a person to read or type: each word quoted where a shell would
    // otherwise split or expand it.
    std::string CommandText() const;
    // The one line the command-line programs print: what cannot be opened, the rule,
    // and the command that installs it.
    std::string Advice(const std::vector<std::string>& interfaces) const;
};

// The rule and helper in programFolder (the folder of the running program).
VANTOR_EXPORT UdevRuleInstall UdevRuleInstallIn(const std::string& programFolder);

// How a command started by StartCommand ended.
enum class CommandOutcome {
    Done,          // it ran and exited with status 0
    Dismissed,     // pkexec: the user dismissed the authentication dialog (126)
    NotAuthorised, // pkexec: not authorised, or the authentication failed (127)
    NotStarted,    // the program could not be started (not installed, not executable)
    Failed,        // any other status, or ended by a signal
};

// Starts the command directly (posix_spawnp, no shell) with the caller's environment
// and returns its process id without waiting for it; -1 with error saying why when it
// could not be started. The caller waits for it (waitpid), on whatever thread keeps
// the program responsive meanwhile.
VANTOR_EXPORT pid_t StartCommand(const std::vector<std::string>& command, std::string& error);
// How the command ended, from the status waitpid gave for it. Unless Done, error says
// what happened.
VANTOR_EXPORT CommandOutcome CommandEnded(const std::vector<std::string>& command, int waitStatus, std::string& error);

} // namespace Platform::Hid
