/*
 * Writes a copy of sysfs under a temporary root for the hidraw back end: USB attribute files, the
 * report descriptor, a class link to the node and an empty device file whose mode is set to 000.
 * Launcher gives root a command prefix that drops the capabilities that would let it open such
 * files anyway.
 */
#include "tests/hid/UnopenableSysfs.h"

#include "platform/core/Files.h"
#include "tests/hid/DescriptorFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both helpers cut at the last '/'; a path without one comes back whole from each, since npos cuts
// nothing in Parent and npos + 1 is 0 in NodeName.
std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string NodeName(const std::string& node) { return node.substr(node.rfind('/') + 1); }

} // namespace

bool UnopenableSysfs::WriteFile(const std::string& path, const std::string& content)
{
    // Creates missing parent directories first, then writes the file through WriteFileAtomically.
    return Platform::MakeDirectoryPath(Parent(m_root / path)) && Platform::WriteFileAtomically(m_root / path, content);
}

std::string UnopenableSysfs::DeviceFile(const std::string& node) const { return m_root / ("dev/" + NodeName(node)); }

bool UnopenableSysfs::AddDevice(const std::string& usb, const std::string& node, const std::string& descriptor)
{
    const std::vector<uint8_t> bytes = LoadDescriptor(descriptor);
    const std::string link = m_root / ("sys/class/hidraw/" + NodeName(node));
    // The steps run in order and stop at the first failure, so false can leave a partial tree. The
    // descriptor goes two levels above the node, e.g. .../0003:258A:010C.0005/report_descriptor
    // for kH70VendorNode, and chmod comes last, after the device file exists.
    return WriteFile(usb + "/bcdDevice", "0105\n") && WriteFile(usb + "/manufacturer", "Vantor\n")
        && WriteFile(usb + "/product", "keyboard\n")
        && WriteFile(Parent(Parent(node)) + "/report_descriptor", std::string(bytes.begin(), bytes.end()))
        && Platform::MakeDirectoryPath(m_root / node) && Platform::MakeDirectoryPath(Parent(link))
        && ::symlink((m_root / node).c_str(), link.c_str()) == 0 && WriteFile("dev/" + NodeName(node), "")
        && ::chmod(DeviceFile(node).c_str(), 0) == 0;
}

std::vector<std::string> UnopenableSysfs::Launcher()
{
    // Only an effective root user needs the prefix; for others mode 000 alone keeps the device
    // file from opening.
    if (::geteuid() != 0)
        return {};
    return { "/usr/bin/setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--" };
}
