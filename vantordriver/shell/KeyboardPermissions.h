#pragma once

#include "platform/hid/DevicePermissions.h"
#include "vantordriver/device/ModelTable.h"

#include <optional>
#include <string>
#include <vector>

class VantorController;

// A keyboard of a model in the model table is plugged in, but this user may not open
// it: what the window says about it and how it offers the remedy.
class KeyboardPermissions {
public:
    // What the install answer came to: the window words each outcome its own way.
    struct InstallResult {
        enum class Outcome {
            Installed,     // the rule is in place and the keyboards open
            Dismissed,     // the user dismissed polkit's dialog
            NotAuthorised, // polkit refused, or the password was wrong
            NotStarted,    // pkexec (or the helper) could not be started
            Failed,        // the helper failed
            StillRefused,  // installed, yet a keyboard still cannot be opened
        };
        Outcome outcome = Outcome::Installed;
        // Empty when installed; otherwise one line for the log and the command line.
        std::string message;

        explicit operator bool() const { return outcome == Outcome::Installed; }
        const std::string& Message() const { return message; }
    };

    // Nothing when every keyboard of the models that is present can be opened.
    static std::optional<KeyboardPermissions> Check(const std::vector<ModelEntry>& models,
        const std::string& programFolder);
    KeyboardPermissions(std::vector<std::string> interfaces, Platform::Hid::UdevRuleInstall remedy);

    const std::vector<std::string>& Interfaces() const { return m_interfaces; }
    const Platform::Hid::UdevRuleInstall& Remedy() const { return m_remedy; }
    // One line in plain words: the keyboard, the rule that grants access and the
    // command that installs it.
    std::string Message() const { return m_remedy.Advice(m_interfaces); }

    // The window's "install" answer, in two halves so that the window keeps running
    // while polkit asks for consent. The first starts pkexec with the helper and returns
    // its process id, or -1 with failure saying why it could not start.
    pid_t StartInstall(InstallResult& failure) const;
    // The second, once pkexec has ended (waitStatus as waitpid gave it, or waitError
    // when the wait itself failed): the keyboards detected again, so no restart is
    // needed. Refused with the reason when the rule was not installed; refused too when
    // the keyboard still cannot be opened afterwards.
    InstallResult FinishInstall(VantorController& controller, int waitStatus, int waitError = 0) const;

private:
    std::string NotInstalled(const std::string& reason) const;

    std::vector<std::string> m_interfaces;
    Platform::Hid::UdevRuleInstall m_remedy;
};
