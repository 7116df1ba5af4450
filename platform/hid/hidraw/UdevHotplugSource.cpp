/*
 * Turns libudev hidraw add and remove events into one arrival or removal per interface name. The
 * constructor opens a netlink monitor filtered to the hidraw subsystem and records the names of
 * the nodes already in the class folder. TakeEvents drains the monitor. It reads a node's names
 * when the node is added and replays the stored names when it is removed, since a removed node can
 * no longer be read. If the monitor cannot be set up, FileDescriptor returns -1 and TakeEvents
 * returns nothing.
 */
#include "platform/hid/hidraw/UdevHotplugSource.h"

#include "platform/core/Log.h"
#include "platform/hid/hidraw/SysfsHidraw.h"

#include <libudev.h>

#include <cstring>

namespace Platform::Hid {

UdevHotplugSource::UdevHotplugSource(std::string classFolder)
    : m_classFolder(std::move(classFolder))
    , m_udev(udev_new())
{
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // A failure at any setup step leaves m_monitor null, which every other method treats as having
    // no hot-plug source; m_udev is kept and released by the destructor.
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        Log(LogLevel::Warning, "hid", "cannot listen for HID devices coming and going (udev monitor unavailable)");
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        m_monitor = nullptr;
        return;
    }
    // Seeds the nodes that were present before monitoring began; without this their removal would
    // carry only the plain interface name.
    for (const std::string& syspath : ListHidrawNodes(m_classFolder))
        if (const auto identity = IdentifyHidrawPath(syspath))
            m_names[identity->node] = NamesOf(syspath);
}

UdevHotplugSource::~UdevHotplugSource()
{
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

int UdevHotplugSource::FileDescriptor() const { return m_monitor ? udev_monitor_get_fd(m_monitor) : -1; }

std::vector<HotplugEvent> UdevHotplugSource::TakeEvents()
{
    std::vector<HotplugEvent> events;
    if (!m_monitor)
        return events;
    // The monitor's socket does not block: this ends when the queue is empty.
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        const char* action = udev_device_get_action(device);
        const char* syspath = udev_device_get_syspath(device);
        const auto identity = syspath ? IdentifyHidrawPath(syspath) : std::nullopt;
        if (action && identity) {
            if (std::strcmp(action, "add") == 0) {
                // An add for a node already known replaces its stored names.
                std::vector<std::string>& names = m_names[identity->node];
                names = NamesOf(syspath);
                for (const std::string& name : names)
                    events.push_back({ HotplugChange::Arrival, name });
            } else if (std::strcmp(action, "remove") == 0) {
                const auto known = m_names.find(identity->node);
                std::vector<std::string> names;
                if (known != m_names.end()) {
                    names = std::move(known->second);
                    m_names.erase(known);
                }
                // A removal of a node never seen, or one stored with no names, still yields one
                // event under the plain name.
                if (names.empty())
                    names.push_back(PlainInterfaceName(*identity));
                for (const std::string& name : names)
                    events.push_back({ HotplugChange::Removal, name });
            }
        }
        udev_device_unref(device);
    }
    return events;
}

std::vector<std::string> UdevHotplugSource::NamesOf(const std::string& syspath) const
{
    std::vector<std::string> names;
    if (const std::optional<HidrawNode> node = DescribeHidrawNode(syspath)) {
        for (const HidrawInterface& interface : node->interfaces)
            names.push_back(interface.info.name);
    } else if (const auto identity = IdentifyHidrawPath(syspath)) {
        names.push_back(PlainInterfaceName(*identity));
    }
    return names;
}

} // namespace Platform::Hid
