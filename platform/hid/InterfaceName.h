#pragma once

#include "platform/core/Export.h"

#include <cstdint>
#include <string>

namespace Platform::Hid {

// What an interface name is made of. The names copy the shape of Windows device
// interface paths, "hid#vid_258a&pid_010c&mi_01#<node>" in lower case, so that
// matching code written against those paths ("mi_01" in exact case,
// "VID_%04X&PID_%04X" without regard to case, "MI_00" after upper-casing) works on
// them unchanged.
struct InterfaceNameParts {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    // The USB interface number. Linux knows it for every USB interface, also on a
    // device with a single interface, where Windows would leave the "&mi_" part out;
    // we always write it, so such a keyboard's removal still carries "MI_00". Only a
    // device off USB (Bluetooth, I2C) has none (-1) and gets no "&mi_" part.
    int interfaceNumber = -1;
    // 1-based top-level collection when the interface has several, 0 otherwise.
    // Windows lists each top-level collection as an interface of its own with
    // "&col01", "&col02", ... after the interface number; so do we.
    int collection = 0;
    // What tells the interface apart from every other one present: the hidraw node
    // ("hidraw3") or a virtual device's instance ("vhid7").
    std::string node;
};

VANTOR_EXPORT std::string FormatInterfaceName(const InterfaceNameParts& parts);

// The node part of a name: everything after the last '#', empty when there is none.
VANTOR_EXPORT std::string InterfaceNodeOf(const std::string& name);

// ASCII comparison without regard to case; device paths are compared so on Windows.
VANTOR_EXPORT bool SameInterfaceName(const std::string& a, const std::string& b);

} // namespace Platform::Hid
