/*
 * Holds the handle logic the device families share: finding and opening a matching HID interface,
 * keeping it in m_hDev, and closing it.
 */
#include "hidbridge/CHidDev.h"

#include "platform/core/Text.h"
#include "platform/hid/Enumerate.h"

#include <cstdio>

CHidDev::~CHidDev()
{
    // Clearing tag means the destroyed object no longer holds kLiveTag.
    m_hDev.reset();
    tag = 0;
}

void CHidDev::ClearHandle()
{
    if (m_hDev)
        m_hDev->Close();
    m_hDev.reset();
}

std::unique_ptr<Platform::Hid::HidDevice> CHidDev::FindHidDevice(uint16_t usagePage, uint16_t usage,
    const std::string& pattern, const LengthFilter& filter)
{
    // The pattern is upper-cased once and each name once per interface, so matching ignores ASCII
    // case; an empty pattern accepts every name.
    const std::string upperPattern = Platform::ToUpperAscii(pattern);
    for (const Platform::Hid::InterfaceInfo& info : Platform::Hid::Enumerate()) {
        if (!pattern.empty() && Platform::ToUpperAscii(info.name).find(upperPattern) == std::string::npos)
            continue;
        if (info.usagePage != usagePage || info.usage != usage)
            continue;
        // An empty filter accepts every report length.
        if (filter && !filter(info.inputReportLength, info.outputReportLength, info.featureReportLength))
            continue;
        // An interface another program holds exclusively cannot be opened; it is
        // skipped like one that does not match.
        auto handle = std::make_unique<Platform::Hid::HidDevice>();
        // The first interface that opens is returned, in the order Enumerate lists them.
        if (handle->Open(info.name) == Platform::Hid::HidStatus::Ok)
            return handle;
    }
    return nullptr;
}

void CHidDev::AdoptHandle(std::unique_ptr<Platform::Hid::HidDevice> handle)
{
    // ClearHandle is virtual, so a family's own clearing, such as resetting its timing stamp, runs
    // before the new handle is kept.
    ClearHandle();
    version = handle->Info().release;
    m_hDev = std::move(handle);
    closed = 0;
}

std::string CHidDev::SearchPattern() const
{
    char pattern[40];
    // E.g. vendorId 0x1234 and productId 0xAB give VID_1234&PID_00AB.
    std::snprintf(pattern, sizeof pattern, "VID_%04X&PID_%04X", vendorId, productId);
    return pattern;
}
