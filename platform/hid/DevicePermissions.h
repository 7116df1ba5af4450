#pragma once

// Keyboards that are plugged in but that this user may not open, and the remedy the
// suite ships: its udev rule, installed for the whole system through pkexec. The
// programs never run as root themselves; only the helper that copies the rule does,
// after polkit has asked for an administrator's consent.

#include "platform/core/Export.h"

#include <cstdint>
#include <string>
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

// Runs the command and waits for it: directly (posix_spawnp, no shell), with the
// caller's environment. True when it ran and exited with status 0; otherwise error
// says what happened (pkexec ends with 126 when the user dismissed the dialog and 127
// when it was not authorised).
VANTOR_EXPORT bool RunCommand(const std::vector<std::string>& command, std::string& error);

} // namespace Platform::Hid
