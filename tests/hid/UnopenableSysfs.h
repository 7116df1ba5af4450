#pragma once

// A copy of the sysfs entries of USB HID devices whose hidraw device files nobody may
// open (mode 000), for the hidraw back end to list through VANTOR_HIDRAW_ROOT. Root,
// who would open them anyway, starts the programs through Launcher(), without its
// power to override file modes.

#include "tests/support/TempDir.h"

#include <string>
#include <vector>

class UnopenableSysfs {
public:
    static constexpr const char* kH70Usb = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-2";
    static constexpr const char* kH70VendorNode
        = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:258A:010C.0005/hidraw/hidraw3";
    static constexpr const char* kBootLoaderUsb = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-3";
    static constexpr const char* kBootLoaderNode
        = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/0003:0603:1020.0006/hidraw/hidraw5";

    // The copy's root, with a trailing '/'.
    const std::string& Root() const { return m_root.Path(); }
    std::string operator/(const std::string& path) const { return m_root / path; }

    // A USB device with one hidraw node of the report descriptor (a fixture name);
    // false when the copy could not be written.
    bool AddDevice(const std::string& usb, const std::string& node, const std::string& descriptor);
    bool WriteFile(const std::string& path, const std::string& content);
    // The device file of a node added above.
    std::string DeviceFile(const std::string& node) const;

    // The words to start a program with, before its own: none, or for root setpriv
    // without the capabilities that override file modes.
    static std::vector<std::string> Launcher();

private:
    TestSupport::TempDir m_root;
};
