#pragma once

#include "platform/hid/Backend.h"

#include <map>

struct udev;
struct udev_monitor;

namespace Platform::Hid {

// Arrival and removal of hidraw nodes from a libudev monitor. Events come after
// udev has applied its rules, so a node announced here is already accessible.
class UdevHotplugSource final : public HotplugSource {
public:
    explicit UdevHotplugSource(std::string classFolder);
    ~UdevHotplugSource() override;

    int FileDescriptor() const override;
    std::vector<HotplugEvent> TakeEvents() override;

private:
    std::vector<std::string> NamesOf(const std::string& syspath) const;

    std::string m_classFolder;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    // The interface names of each node seen, by node: a removed node can no longer
    // be read, yet its removal must name every collection its arrival named.
    std::map<std::string, std::vector<std::string>> m_names;
};

} // namespace Platform::Hid
