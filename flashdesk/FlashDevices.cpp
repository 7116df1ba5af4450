/*
 * Finds the boot loaders and normal-mode keyboards on the HID bus and talks to them with single
 * feature reports. A scan sorts the vendor-page interfaces by ids and report length. It can also
 * tell each matching keyboard to restart as a boot loader. IdentifyBootLoader then asks one boot
 * loader's command interface for its chip id and programming counter.
 */
#include "flashdesk/FlashDevices.h"

#include "flashdesk/BootLoaderProtocol.h"
#include "platform/core/Log.h"
#include "platform/hid/Enumerate.h"
#include "platform/hid/HidDevice.h"

#include <array>
#include <cstdio>

namespace Flashdesk {
namespace {

using Platform::Hid::HidDevice;
using Platform::Hid::InterfaceInfo;

void SwitchToBootLoader(const InterfaceInfo& keyboard)
{
    if (keyboard.featureReportLength < 2)
        return;
    HidDevice device;
    if (device.Open(keyboard.name) != Platform::Hid::HidStatus::Ok)
        return;
    // The report is sized to what the keyboard declares; a failed send is only logged, and the
    // scan goes on.
    std::vector<uint8_t> report(keyboard.featureReportLength, 0);
    report[0] = kCommandReportId;
    report[1] = kSwitchToBootLoader;
    if (!device.SendFeature(report).IsOk())
        Platform::Log(Platform::LogLevel::Warning, "flashdesk", "%s did not take the switch to its boot loader: %s",
            keyboard.name.c_str(), device.LastError().c_str());
}

} // namespace

FlashDeviceScan ScanFlashDevices(
    uint16_t vendorId, uint16_t productId, const VersionSink& onVersion, KeyboardSwitching switching)
{
    FlashDeviceScan scan;
    for (const InterfaceInfo& info : Platform::Hid::Enumerate()) {
        if (info.usagePage != kVendorUsagePage)
            continue;
        if (info.vendorId == kBootLoaderVendorId && info.productId == kBootLoaderProductId) {
            // Interfaces beyond kSlotCount of either kind are dropped, and a boot-loader interface
            // of any other report length is ignored.
            if (info.featureReportLength == kDataReportLength && scan.dataPaths.size() < kSlotCount)
                scan.dataPaths.push_back(info.name);
            else if (info.featureReportLength == kCommandReportLength && scan.commandPaths.size() < kSlotCount)
                scan.commandPaths.push_back(info.name);
        } else if (info.vendorId == vendorId && info.productId == productId) {
            if (onVersion) {
                char version[8];
                // Release 0x0921 gives "0921".
                std::snprintf(version, sizeof version, "%04x", info.release);
                onVersion(version);
            }
            if (switching == KeyboardSwitching::Switch) {
                SwitchToBootLoader(info);
                // Counted when the switch was attempted, whether or not the keyboard opened or
                // took it.
                ++scan.keyboardsSwitched;
            }
        }
    }
    return scan;
}

std::optional<int> IdentifyBootLoader(const std::string& commandPath)
{
    HidDevice command;
    if (command.Open(commandPath) != Platform::Hid::HidStatus::Ok)
        return std::nullopt;
    // Reads four bytes at the identification address, given low byte first: 0xF0, 0xFC.
    const std::array<uint8_t, kCommandReportLength> request { kCommandReportId, kReadCommand,
        static_cast<uint8_t>(kIdentificationAddress & 0xFF), static_cast<uint8_t>(kIdentificationAddress >> 8), 4, 0 };
    if (!command.SendFeature(request).IsOk())
        return std::nullopt;
    std::array<uint8_t, kCommandReportLength> answer { kCommandReportId, kFetchAnswer };
    const Platform::Hid::HidResult fetched = command.GetFeature(answer);
    if (!fetched.IsOk() || fetched.length < answer.size() || answer[2] != kIdentifiedChip)
        return std::nullopt;
    // Byte 5 is the counter: 0x07, three programmings done, leaves 5.
    return RemainingFromCounter(answer[5]);
}

} // namespace Flashdesk
