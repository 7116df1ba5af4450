/*
 * Reads hidraw nodes from a sysfs tree. ListHidrawNodes lists node names and resolves them in
 * numeric order. IdentifyHidrawPath reads bus, vendor, product and USB interface number from the
 * resolved device path. DescribeHidrawNode adds the product strings, taken from the USB device or
 * from the HID uevent, and splits the node's report descriptor into one interface per top-level
 * collection. ResolveHidrawNode also serves to check later that a node name still leads to the
 * same device path.
 */
#include "platform/hid/hidraw/SysfsHidraw.h"

#include "platform/core/Files.h"
#include "platform/hid/InterfaceName.h"
#include "platform/hid/ReportDescriptor.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <dirent.h>

namespace Platform::Hid {
namespace {

constexpr uint16_t kBusUsb = 0x03;

// Empty parts from leading, trailing or doubled slashes are dropped: "/sys//a/" gives "sys" and
// "a". The loop runs until start passes the end, so the last part is taken too.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Succeeds only when the whole text is one number that fits Number. "12x", "" or 70000 into a
// uint16_t all fail.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value, int base)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// "0003:258A:010C.0005": bus, vendor, product, instance, all hexadecimal.
bool ParseHidDeviceName(std::string_view name, HidrawNodeIdentity& identity)
{
    const size_t firstColon = name.find(':');
    const size_t secondColon = name.find(':', firstColon + 1);
    const size_t dot = name.find('.', secondColon + 1);
    if (firstColon == std::string_view::npos || secondColon == std::string_view::npos || dot == std::string_view::npos)
        return false;
    uint32_t instance = 0;
    // The instance is parsed only to check the format and is then dropped.
    return ParseWhole(name.substr(0, firstColon), identity.bus, 16)
        && ParseWhole(name.substr(firstColon + 1, secondColon - firstColon - 1), identity.vendorId, 16)
        && ParseWhole(name.substr(secondColon + 1, dot - secondColon - 1), identity.productId, 16)
        && ParseWhole(name.substr(dot + 1), instance, 16);
}

// "1-1.4:1.2": bus-port path, then configuration and interface number, decimal.
int ParseUsbInterfaceNumber(std::string_view name)
{
    const size_t colon = name.rfind(':');
    // A dash must come before the last colon, as in a bus-port path. "1-1.4:1.2" gives colon 5 and
    // dash 1, then "1.2" gives interface 2. The USB device folder "1-1.4" has no colon and gives
    // -1.
    if (colon == std::string_view::npos || name.find('-') > colon)
        return -1;
    const std::string_view configAndInterface = name.substr(colon + 1);
    const size_t dot = configAndInterface.find('.');
    int configuration = 0;
    int number = -1;
    if (dot == std::string_view::npos || !ParseWhole(configAndInterface.substr(0, dot), configuration, 10)
        || !ParseWhole(configAndInterface.substr(dot + 1), number, 10) || number > 0xFF)
        return -1;
    return number;
}

std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A sysfs attribute with its trailing newline removed; empty when missing.
std::string ReadAttribute(const std::string& folder, const char* name)
{
    std::string text = ReadWholeFile(folder + '/' + name).value_or(std::string());
    // Trailing newlines and NULs are stripped: "Keyboard\n" becomes "Keyboard".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// HID_NAME from a HID device's uevent file: the only product name a Bluetooth or
// I2C device has.
std::string HidNameFromUevent(const std::string& hidFolder)
{
    // Scans line by line for the key: a line "HID_NAME=Pad" gives "Pad". A missing file or key
    // gives an empty name.
    const std::string uevent = ReadAttribute(hidFolder, "uevent");
    constexpr std::string_view kKey = "HID_NAME=";
    size_t start = 0;
    while (start < uevent.size()) {
        size_t end = uevent.find('\n', start);
        if (end == std::string::npos)
            end = uevent.size();
        const std::string_view line(uevent.data() + start, end - start);
        if (line.starts_with(kKey))
            return std::string(line.substr(kKey.size()));
        start = end + 1;
    }
    return {};
}

uint32_t NodeNumber(const std::string& node)
{
    uint32_t number = UINT32_MAX;
    // Skips "hidraw". A name that does not parse keeps UINT32_MAX and sorts last.
    ParseWhole(std::string_view(node).substr(6), number, 10);
    return number;
}

} // namespace

bool IsHidrawNodeName(std::string_view node)
{
    uint32_t number = 0;
    // Needs "hidraw" followed by decimal digits only, and at most 16 characters. A bare "hidraw"
    // fails because empty text does not parse.
    return node.starts_with("hidraw") && node.size() <= 16 && ParseWhole(node.substr(6), number, 10);
}

std::optional<HidrawNodeIdentity> IdentifyHidrawPath(std::string_view devicePath)
{
    const std::vector<std::string_view> parts = SplitPath(devicePath);
    // Expects a path ending in <usb interface>/<hid device>/hidraw/hidrawN. The HID device folder
    // is third from the end and the USB interface folder fourth.
    if (parts.size() < 3 || parts[parts.size() - 2] != "hidraw" || !IsHidrawNodeName(parts.back()))
        return std::nullopt;
    HidrawNodeIdentity identity;
    identity.node = std::string(parts.back());
    if (!ParseHidDeviceName(parts[parts.size() - 3], identity))
        return std::nullopt;
    // Only the USB bus gets an interface number read from the path, and a USB parent that does not
    // parse gives -1.
    if (identity.bus == kBusUsb && parts.size() >= 4)
        identity.interfaceNumber = ParseUsbInterfaceNumber(parts[parts.size() - 4]);
    return identity;
}

std::string PlainInterfaceName(const HidrawNodeIdentity& identity)
{
    // Collection 0 is the same value DescribeHidrawNode passes when a node holds only one
    // collection.
    return FormatInterfaceName({ identity.vendorId, identity.productId, identity.interfaceNumber, 0, identity.node });
}

std::optional<HidrawNode> DescribeHidrawNode(const std::string& syspath)
{
    const std::optional<HidrawNodeIdentity> identity = IdentifyHidrawPath(syspath);
    if (!identity)
        return std::nullopt;
    // Two levels up from .../hidraw/hidrawN is the HID device folder, which holds
    // report_descriptor and uevent.
    const std::string hidFolder = ParentFolder(ParentFolder(syspath));
    const std::optional<std::string> descriptor = ReadWholeFile(hidFolder + "/report_descriptor");
    if (!descriptor)
        return std::nullopt;

    InterfaceInfo common;
    common.vendorId = identity->vendorId;
    common.productId = identity->productId;
    common.interfaceNumber = identity->interfaceNumber;
    // A negative number (non-USB buses, or a USB interface folder that did not parse) takes the
    // name from uevent, with no manufacturer or release.
    if (identity->interfaceNumber >= 0) {
        // The HID device sits in its USB interface, which sits in the USB device.
        const std::string usbDevice = ParentFolder(ParentFolder(hidFolder));
        int release = 0;
        // bcdDevice is read as hexadecimal: "0102" gives 0x0102. A missing or bad value leaves
        // release unchanged.
        if (ParseWhole(ReadAttribute(usbDevice, "bcdDevice"), release, 16))
            common.release = static_cast<uint16_t>(release);
        common.manufacturer = ReadAttribute(usbDevice, "manufacturer");
        common.product = ReadAttribute(usbDevice, "product");
    } else {
        common.product = HidNameFromUevent(hidFolder);
    }

    const auto* bytes = reinterpret_cast<const uint8_t*>(descriptor->data());
    ReportDescriptorSummary summary = ParseReportDescriptor({ bytes, descriptor->size() });
    // A descriptor with no collection still yields one interface, with zero usages and lengths, so
    // the node stays listed and can be opened.
    if (summary.collections.empty())
        summary.collections.emplace_back();

    HidrawNode node;
    node.syspath = syspath;
    node.node = identity->node;
    node.usesReportIds = summary.usesReportIds;
    // With several collections they are numbered from 1 in descriptor order. A single collection
    // gets 0.
    const bool several = summary.collections.size() > 1;
    for (size_t index = 0; index < summary.collections.size(); ++index) {
        TopLevelCollection& collection = summary.collections[index];
        HidrawInterface interface;
        interface.info = common;
        interface.info.name = FormatInterfaceName({ identity->vendorId, identity->productId,
            identity->interfaceNumber, several ? static_cast<int>(index + 1) : 0, identity->node });
        interface.info.usagePage = collection.usagePage;
        interface.info.usage = collection.usage;
        interface.info.inputReportLength = collection.inputReportLength;
        interface.info.outputReportLength = collection.outputReportLength;
        interface.info.featureReportLength = collection.featureReportLength;
        // Moved out, because each collection is read only once.
        interface.inputReportIds = std::move(collection.inputReportIds);
        node.interfaces.push_back(std::move(interface));
    }
    return node;
}

std::vector<std::string> ListHidrawNodes(const std::string& classFolder)
{
    std::vector<std::string> nodes;
    // A class folder that cannot be opened gives an empty list.
    if (DIR* folder = ::opendir(classFolder.c_str())) {
        while (const dirent* entry = ::readdir(folder))
            if (IsHidrawNodeName(entry->d_name))
                nodes.emplace_back(entry->d_name);
        ::closedir(folder);
    }
    // Sorted by number, so hidraw10 comes after hidraw2, which a plain string sort would not do.
    std::sort(nodes.begin(), nodes.end(),
        [](const std::string& a, const std::string& b) { return NodeNumber(a) < NodeNumber(b); });
    std::vector<std::string> paths;
    for (const std::string& node : nodes)
        if (std::string path = ResolveHidrawNode(classFolder, node); !path.empty())
            paths.push_back(std::move(path));
    return paths;
}

std::string ResolveHidrawNode(const std::string& classFolder, const std::string& node)
{
    if (!IsHidrawNodeName(node))
        return {};
    char resolved[PATH_MAX];
    // realpath follows the class folder's link to the device path that IdentifyHidrawPath parses.
    // Any failure gives an empty string.
    if (!::realpath((classFolder + '/' + node).c_str(), resolved))
        return {};
    return resolved;
}

} // namespace Platform::Hid
