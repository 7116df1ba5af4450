/*
 * Finds the model keyboards that this user may not open and drives the udev-rule install that
 * grants access. Check gathers the vendor and product ids of every model entry and keeps the
 * inaccessible interfaces together with the install remedy for the program folder. StartInstall
 * launches the remedy command. FinishInstall is called after that child has ended: it maps the
 * command's outcome, detects the keyboards again and checks once more.
 */
#include "vantordriver/shell/KeyboardPermissions.h"

#include "platform/core/Log.h"
#include "vantordriver/shell/VantorController.h"

#include <cstring>

KeyboardPermissions::KeyboardPermissions(std::vector<std::string> interfaces, Platform::Hid::UdevRuleInstall remedy)
    : m_interfaces(std::move(interfaces))
    , m_remedy(std::move(remedy))
{
}

std::optional<KeyboardPermissions> KeyboardPermissions::Check(const std::vector<ModelEntry>& models,
    const std::string& programFolder)
{
    std::vector<Platform::Hid::UsbDeviceId> ids;
    for (const ModelEntry& entry : models)
        ids.push_back({ entry.vendorId, entry.productId });
    std::vector<std::string> denied = Platform::Hid::FindInaccessibleInterfaces(ids);
    if (denied.empty())
        return std::nullopt;
    return KeyboardPermissions(std::move(denied), Platform::Hid::UdevRuleInstallIn(programFolder));
}

pid_t KeyboardPermissions::StartInstall(InstallResult& failure) const
{
    std::string error;
    const pid_t child = Platform::Hid::StartCommand(m_remedy.command, error);
    // failure is written only when the command could not start; a started child leaves it
    // untouched.
    if (child < 0)
        failure = { InstallResult::Outcome::NotStarted, NotInstalled(error) };
    return child;
}

KeyboardPermissions::InstallResult KeyboardPermissions::FinishInstall(VantorController& controller, int waitStatus,
    int waitError) const
{
    using Outcome = InstallResult::Outcome;
    // A failed wait is reported before waitStatus is read.
    if (waitError != 0)
        return { Outcome::Failed, NotInstalled("its end could not be awaited: " + std::string(std::strerror(waitError))) };
    std::string error;
    // Each refused outcome maps to its own Outcome, with the rule path in the message; only Done
    // goes on.
    switch (Platform::Hid::CommandEnded(m_remedy.command, waitStatus, error)) {
    case Platform::Hid::CommandOutcome::Done:
        break;
    case Platform::Hid::CommandOutcome::Dismissed:
        return { Outcome::Dismissed, NotInstalled(error) };
    case Platform::Hid::CommandOutcome::NotAuthorised:
        return { Outcome::NotAuthorised, NotInstalled(error) };
    case Platform::Hid::CommandOutcome::NotStarted:
        return { Outcome::NotStarted, NotInstalled(error) };
    case Platform::Hid::CommandOutcome::Failed:
        return { Outcome::Failed, NotInstalled(error) };
    }
    Platform::Log(Platform::LogLevel::Info, "controller", "udev rule installed; detecting the keyboards again");
    controller.DetectDevices(true);
    // This Check passes an empty program folder, because only its interface list is read. The
    // first interface in that list names the keyboard in the message.
    if (const std::optional<KeyboardPermissions> still = Check(controller.Models(), {}))
        return { Outcome::StillRefused,
            "the udev rule is installed, but " + still->Interfaces().front()
                + " still cannot be opened (is this session the one at the seat?)" };
    // A default result is Installed, with an empty message.
    return {};
}

std::string KeyboardPermissions::NotInstalled(const std::string& reason) const
{
    return "the udev rule " + m_remedy.rulePath + " was not installed: " + reason;
}
