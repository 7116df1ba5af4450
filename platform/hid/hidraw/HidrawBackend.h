#pragma once

#include "platform/core/Export.h"
#include "platform/hid/Backend.h"

namespace Platform::Hid {

// Real HID devices through the kernel's hidraw nodes: listed from sysfs, opened and
// driven through hidapi, hot-plug through a libudev monitor. Needs no root once the
// udev rule gives the user access to the nodes.
class VANTOR_EXPORT HidrawBackend final : public Backend {
public:
    static HidrawBackend& Instance();

    // classFolder is /sys/class/hidraw and deviceFolder /dev on a real system.
    HidrawBackend(std::string classFolder, std::string deviceFolder);

    std::vector<InterfaceInfo> Enumerate() override;
    OpenOutcome Open(const std::string& name) override;
    std::unique_ptr<HotplugSource> CreateHotplugSource() override;

private:
    std::string m_classFolder;
    std::string m_deviceFolder;
};

} // namespace Platform::Hid
