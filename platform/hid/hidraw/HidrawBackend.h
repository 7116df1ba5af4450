#pragma once

#include "platform/core/Export.h"
#include "platform/hid/Backend.h"

namespace Platform::Hid {

// Real HID devices through the kernel's hidraw nodes: listed from sysfs, opened and
// driven through hidapi, hot-plug through a libudev monitor. Needs no root once the
// udev rule gives the user access to the nodes. With VANTOR_HID_REAL_DEVICES=refuse
// in the environment (every test runs so) the system's devices are neither listed nor
// opened.
class VANTOR_EXPORT HidrawBackend final : public Backend {
public:
    // Names a folder that stands for the file system root: the process's hidraw back
    // end reads <root>/sys/class/hidraw and opens <root>/dev/hidrawN, so that a copy
    // of another machine's sysfs entries (or a test's) can be listed and opened.
    static constexpr const char* kRootVariable = "VANTOR_HIDRAW_ROOT";

    static HidrawBackend& Instance();

    // classFolder is /sys/class/hidraw and deviceFolder /dev on a real system.
    HidrawBackend(std::string classFolder, std::string deviceFolder);

    std::vector<InterfaceInfo> Enumerate() override;
    OpenOutcome Open(const std::string& name) override;
    std::unique_ptr<HotplugSource> CreateHotplugSource() override;

private:
    // True (and logged) when the back end stands for the system's devices and the
    // environment forbids them.
    bool Refused(const char* what) const;

    std::string m_classFolder;
    std::string m_deviceFolder;
};

} // namespace Platform::Hid
