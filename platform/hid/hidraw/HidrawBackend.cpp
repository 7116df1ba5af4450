/*
 * Implements Backend over the kernel's hidraw nodes. Enumerate turns each node under the class
 * folder into one InterfaceInfo per top-level collection. Open maps an interface name back to its
 * node, checks that the node is still there and accessible, opens it through hidapi, and wraps it
 * in a HidrawConnection that carries the report-id filtering data. Hot-plug events come from a
 * udev source watching the same class folder. Instance fixes both folders once, from kRootVariable
 * or the system paths.
 */
#include "platform/hid/hidraw/HidrawBackend.h"

#include "platform/core/Log.h"
#include "platform/hid/InterfaceName.h"
#include "platform/hid/hidraw/HidrawConnection.h"
#include "platform/hid/hidraw/SysfsHidraw.h"
#include "platform/hid/hidraw/UdevHotplugSource.h"

#include <hidapi.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace Platform::Hid {
namespace {

constexpr const char* kSystemClassFolder = "/sys/class/hidraw";
constexpr const char* kSystemDeviceFolder = "/dev";

// The test suite registers its tests with VANTOR_HID_REAL_DEVICES=refuse, so that a
// test that forgot the virtual bus fails instead of driving a keyboard on the desk.
bool RealDevicesRefused()
{
    const char* value = std::getenv("VANTOR_HID_REAL_DEVICES");
    return value && std::strcmp(value, "refuse") == 0;
}

} // namespace

HidrawBackend& HidrawBackend::Instance()
{
    // Built on the first call only, so later changes to the root variable have no effect. With
    // root /tmp/r the folders are /tmp/r/sys/class/hidraw and /tmp/r/dev.
    static HidrawBackend backend = [] {
        const char* root = std::getenv(kRootVariable);
        if (!root || !*root)
            return HidrawBackend(kSystemClassFolder, kSystemDeviceFolder);
        return HidrawBackend(std::string(root) + kSystemClassFolder, std::string(root) + kSystemDeviceFolder);
    }();
    return backend;
}

bool HidrawBackend::Refused(const char* what) const
{
    // Only a back end on the real system folder can be refused. One pointed at another root or a
    // test's folders always proceeds, so the environment switch does not stop tests from using
    // this code. The comparison is on string contents.
    if (m_classFolder != kSystemClassFolder || !RealDevicesRefused())
        return false;
    Log(LogLevel::Error, "hid", "%s: real HID devices are refused here (VANTOR_HID_REAL_DEVICES=refuse)", what);
    return true;
}

HidrawBackend::HidrawBackend(std::string classFolder, std::string deviceFolder)
    : m_classFolder(std::move(classFolder))
    , m_deviceFolder(std::move(deviceFolder))
{
}

std::vector<InterfaceInfo> HidrawBackend::Enumerate()
{
    std::vector<InterfaceInfo> infos;
    if (Refused("enumerate"))
        return infos;
    // A node whose description fails, for example because its descriptor cannot be read, is
    // skipped. A node with several collections gives several entries.
    for (const std::string& syspath : ListHidrawNodes(m_classFolder))
        if (std::optional<HidrawNode> node = DescribeHidrawNode(syspath))
            for (HidrawInterface& interface : node->interfaces)
                infos.push_back(std::move(interface.info));
    return infos;
}

OpenOutcome HidrawBackend::Open(const std::string& name)
{
    OpenOutcome outcome;
    // Every early return below that only returns this default reports the interface as absent.
    outcome.status = HidStatus::NotConnected;
    outcome.error = "no interface " + name + " is present";
    if (Refused(name.c_str())) {
        outcome.status = HidStatus::Failed;
        outcome.error = "real HID devices are refused here (VANTOR_HID_REAL_DEVICES=refuse)";
        return outcome;
    }
    // The node named in the interface is looked up afresh. If hidraw3 now belongs to a different
    // device, its interface names differ, no name matches, and the open reports NotConnected.
    const std::string nodeName = InterfaceNodeOf(name);
    const std::string syspath = ResolveHidrawNode(m_classFolder, nodeName);
    if (syspath.empty())
        return outcome;
    std::optional<HidrawNode> node = DescribeHidrawNode(syspath);
    if (!node)
        return outcome;
    HidrawInterface* wanted = nullptr;
    // There is no break, so if several interfaces match the name, the last one is used.
    for (HidrawInterface& interface : node->interfaces)
        if (SameInterfaceName(interface.info.name, name))
            wanted = &interface;
    if (!wanted)
        return outcome;

    const std::string path = m_deviceFolder + '/' + nodeName;
    // The access check comes before hidapi because hid_open_path only returns null on failure.
    // Checking here lets a permission problem be told apart from other errors and flagged.
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
        const int error = errno;
        if (error == ENOENT) // the node went away since we looked
            return outcome;
        outcome.status = HidStatus::Failed;
        outcome.error = path + ": " + std::strerror(error);
        // Only permission errors set permissionDenied and log a warning. Other errors just fail
        // with the error text.
        if (error == EACCES || error == EPERM) {
            outcome.permissionDenied = true;
            outcome.error += " (the udev rule of the suite gives the user at the seat access to the keyboards)";
            Log(LogLevel::Warning, "hid", "cannot open %s: %s", name.c_str(), outcome.error.c_str());
        }
        return outcome;
    }
    hid_device* device = hid_open_path(path.c_str());
    if (!device) {
        outcome.status = HidStatus::Failed;
        outcome.error = path + ": cannot open";
        return outcome;
    }

    HidrawConnection::Target target;
    target.classFolder = m_classFolder;
    target.syspath = syspath;
    target.node = nodeName;
    target.usesReportIds = node->usesReportIds;
    // Filtering is needed only when one node carries several collections and its reports are
    // numbered. A node with collections for ids 1 and 2 is opened as two interfaces, and each
    // connection hands out only its own ids. Without report ids there is nothing to tell the
    // reports apart by.
    target.filterInputReports = node->interfaces.size() > 1 && node->usesReportIds;
    target.ownInputReportIds = wanted->inputReportIds;
    outcome.status = HidStatus::Ok;
    // Clears the "no interface" text set as the default.
    outcome.error.clear();
    outcome.info = wanted->info;
    outcome.connection = std::make_unique<HidrawConnection>(device, std::move(target));
    return outcome;
}

std::unique_ptr<HotplugSource> HidrawBackend::CreateHotplugSource()
{
    // Watches the same class folder that Enumerate lists, so a test root also drives hot-plug.
    return std::make_unique<UdevHotplugSource>(m_classFolder);
}

} // namespace Platform::Hid
