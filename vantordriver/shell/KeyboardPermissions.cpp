#include "vantordriver/shell/KeyboardPermissions.h"

#include "platform/core/Log.h"
#include "vantordriver/shell/VantorController.h"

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

OperationResult KeyboardPermissions::InstallRuleAndRescan(VantorController& controller) const
{
    std::string error;
    if (!Platform::Hid::RunCommand(m_remedy.command, error))
        return OperationResult::Refused("the udev rule " + m_remedy.rulePath + " was not installed: " + error);
    Platform::Log(Platform::LogLevel::Info, "controller", "udev rule installed; detecting the keyboards again");
    controller.DetectDevices(true);
    if (const std::optional<KeyboardPermissions> still = Check(controller.Models(), {}))
        return OperationResult::Refused("the udev rule is installed, but " + still->Interfaces().front()
            + " still cannot be opened (is this session the one at the seat?)");
    return {};
}
