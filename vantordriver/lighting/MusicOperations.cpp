/*
 * Sends one music frame of per-key colours to the two keyboards that take one. The QT60E gets a
 * start exchange, a feature stream and an end exchange on the device list. The H70 gets the frame
 * through the library's SendMusicData entry. The colours arrive keyed by key code and are mapped
 * to LED slots first.
 */
#include "vantordriver/lighting/MusicOperations.h"

#include "vantordriver/lighting/H70LightImages.h"
#include "vantordriver/protocol/qt70/Qt60EMusicFrame.h"
#include "vantordriver/protocol/SlotColours.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/device/DeviceTypes.h"

#include <array>

namespace {

constexpr uint8_t kMusicStreamReports = 8;

DeviceOpStatus SendQt60EFrame(DeviceList& devices, int index, std::span<const SlotColour> colours)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    // Byte 8 of the opening packet carries the report count of 8, and the other unset bytes stay
    // zero.
    std::array<uint8_t, DeviceList::kPacketSize> start { 0x04, 0x20 };
    start[8] = kMusicStreamReports;
    // Each step stops the sequence on failure, so a failed start or stream sends no end packet.
    if (!devices.FeatureExchange(start, index, ReadBack::On))
        return DeviceOpStatus::Failed;
    const auto frame = BuildQt60EMusicFrame(colours);
    // Only the first kStreamSize bytes of the built frame are streamed.
    if (!devices.FeatureStream(std::span(frame).first<DeviceList::kStreamSize>(), index))
        return DeviceOpStatus::Failed;
    const std::array<uint8_t, DeviceList::kPacketSize> end { 0x04, 0x02 };
    return devices.FeatureExchange(end, index, ReadBack::On) ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

DeviceOpStatus SendH70Frame(LibraryContext& library, std::span<const SlotColour> colours)
{
    if (!library.IsReady())
        return DeviceOpStatus::NoKeyboard;
    const auto sendMusicData = library.Entries().sendMusicData;
    // The library may lack this entry, and that counts as not applicable rather than failed.
    if (!sendMusicData)
        return DeviceOpStatus::NotApplicable;
    const auto frame = H70MusicFrame(colours);
    return sendMusicData(library.Device(), frame.data(), static_cast<int32_t>(frame.size())) != 0
        ? DeviceOpStatus::Done
        : DeviceOpStatus::Failed;
}

} // namespace

DeviceOpStatus SendMusicFrame(
    const KeyboardLink& link, const std::map<int, uint32_t>& keyColours, const std::map<int, int>& lightSlots)
{
    if (link.deviceType == DeviceType::kQt60E)
        return SendQt60EFrame(link.devices, link.deviceIndex, SlotColoursOf(keyColours, lightSlots));
    if (link.deviceType == DeviceType::kH70)
        return SendH70Frame(link.library, SlotColoursOf(keyColours, lightSlots));
    return DeviceOpStatus::NotApplicable;
}
