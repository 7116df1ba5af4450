/*
 * Builds, splits and compares interface names shaped like Windows device paths.
 */
#include "platform/hid/InterfaceName.h"

#include <algorithm>
#include <cstdio>

namespace Platform::Hid {

std::string FormatInterfaceName(const InterfaceNameParts& parts)
{
    char text[64];
    // %04x writes lower-case hex. For example, vendor 0x258A, product 0x010C, interface 1,
    // collection 2 and node hidraw3 give hid#vid_258a&pid_010c&mi_01&col02#hidraw3.
    int length = std::snprintf(text, sizeof text, "hid#vid_%04x&pid_%04x", parts.vendorId, parts.productId);
    std::string name(text, static_cast<size_t>(length));
    if (parts.interfaceNumber >= 0) {
        length = std::snprintf(text, sizeof text, "&mi_%02x", static_cast<unsigned>(parts.interfaceNumber));
        name.append(text, static_cast<size_t>(length));
    }
    if (parts.collection > 0) {
        length = std::snprintf(text, sizeof text, "&col%02d", parts.collection);
        name.append(text, static_cast<size_t>(length));
    }
    name += '#';
    name += parts.node;
    return name;
}

std::string InterfaceNodeOf(const std::string& name)
{
    const size_t hash = name.rfind('#');
    // Taking the last '#' keeps the node whole even though every name starts with hid#.
    return hash == std::string::npos ? std::string() : name.substr(hash + 1);
}

bool SameInterfaceName(const std::string& a, const std::string& b)
{
    // Only A to Z are folded, independent of locale. Names of different lengths never compare
    // equal, because std::equal is given both ends.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace Platform::Hid
