#pragma once

// Reading hidraw nodes from sysfs: which device a node belongs to and what its
// interfaces are. Plain file reads, so a copy of a sysfs tree serves as well.

#include "platform/core/Export.h"
#include "platform/hid/InterfaceInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Hid {

// What a hidraw node's device path tells by itself, for instance
// ".../1-1:1.1/0003:258A:010C.0005/hidraw/hidraw3": bus, vendor and product from the
// HID device's name, the interface number from the USB interface's name. Available
// also in a removal event, when nothing under the path can be read any more.
struct HidrawNodeIdentity {
    uint16_t bus = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = -1;
    std::string node;
};

VANTOR_EXPORT std::optional<HidrawNodeIdentity> IdentifyHidrawPath(std::string_view devicePath);

// The name of the node's interface when its collections are unknown (a removal
// nobody saw arrive).
VANTOR_EXPORT std::string PlainInterfaceName(const HidrawNodeIdentity& identity);

struct HidrawInterface {
    InterfaceInfo info;
    std::vector<uint8_t> inputReportIds;
};

struct HidrawNode {
    std::string syspath;
    std::string node;
    bool usesReportIds = false;
    // One per top-level collection of the report descriptor.
    std::vector<HidrawInterface> interfaces;
};

// Describes the node at syspath (".../hidraw/hidrawN"), nothing when it cannot be
// read (gone, or not a hidraw node).
VANTOR_EXPORT std::optional<HidrawNode> DescribeHidrawNode(const std::string& syspath);

// The device paths of the nodes listed in a class folder (/sys/class/hidraw), in
// node number order.
VANTOR_EXPORT std::vector<std::string> ListHidrawNodes(const std::string& classFolder);

// The device path of one node of the class folder; empty when it is not there.
VANTOR_EXPORT std::string ResolveHidrawNode(const std::string& classFolder, const std::string& node);

// "hidraw" followed by digits only: a node name that is safe to put into a path.
VANTOR_EXPORT bool IsHidrawNodeName(std::string_view node);

} // namespace Platform::Hid
