/*
 * Dispatches light uploads by device type. The H70 is reached through the device library's entry
 * points, and the QT60, QT70 and QT80 families through the device list with each family's own
 * packet builders. Each upload rebuilds its payload from the store, mapping key codes to LED
 * slots, and reports Done only when every send succeeded. NothingToSend, NotApplicable and
 * NoKeyboard are returned before anything goes out, so callers can tell an idle request from a
 * failed one.
 */
#include "vantordriver/lighting/LightOperations.h"

#include "vantordriver/lighting/H70LightImages.h"
#include "vantordriver/protocol/qt60/Qt60LightCommands.h"
#include "vantordriver/protocol/qt70/Qt70LightImages.h"
#include "vantordriver/protocol/qt80/Qt80LightPackets.h"
#include "vantordriver/protocol/SlotColours.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/device/BusyScope.h"
#include "vantordriver/protocol/qt60/Qt60Transfers.h"
#include "vantordriver/protocol/qt70/Qt70Transfer.h"
#include "vantordriver/protocol/qt80/Qt80Transfers.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/protocol/qt60/Qt60Reports.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kComponent = "lighting";
constexpr uint8_t kQt70LightConfigReports = 18;
constexpr int kCustomSlots = 5;
constexpr int kQt80CustomMode = 19;
constexpr uint32_t kH70SlotClearPauseMs = 100;

std::vector<SlotColour> StoredSlotColours(ConfigDB& store, int profile, int light, const std::map<int, int>& lightSlots)
{
    std::vector<KeyColorRecord> rows;
    store.ListKeyColors(profile, light, rows);
    return SlotColoursOf(rows, lightSlots);
}

DeviceOpStatus Outcome(bool allSent) { return allSent ? DeviceOpStatus::Done : DeviceOpStatus::Failed; }

DeviceOpStatus SendQt70LightConfiguration(
    const KeyboardLink& link, ConfigDB& store, int profile, int mode, const std::map<int, int>& lightSlots)
{
    // The mode is narrowed to one byte. The colours are always the profile's own set
    // (kProfileLight), whatever mode is sent.
    const std::vector<uint8_t> buffer = BuildQt70LightConfiguration(
        static_cast<uint8_t>(mode), StoredSlotColours(store, profile, ConfigDB::kProfileLight, lightSlots));
    // Only the first kQt70LightConfigSent bytes of the built buffer go out, framed as 18 reports
    // starting at 0.
    return Outcome(SendQt70Transfer(link.devices, link.deviceIndex, Qt70LightConfigFrame(0, kQt70LightConfigReports),
        std::span(buffer).first(kQt70LightConfigSent)));
}

DeviceOpStatus SendQt60ELightMode(const KeyboardLink& link, int profile, int mode)
{
    const auto record = Qt60ELightModeRecord(static_cast<uint8_t>(mode));
    // The QT60E takes only a mode record, framed with the profile number and one report.
    return Outcome(
        SendQt70Transfer(link.devices, link.deviceIndex, Qt70LightConfigFrame(static_cast<uint8_t>(profile), 1), record));
}

DeviceOpStatus SendQt60LightMode(const KeyboardLink& link, int mode)
{
    const std::optional<uint8_t> byte = Qt60ModeByte(mode);
    if (!byte)
        return DeviceOpStatus::NothingToSend;
    return Outcome(SendQt60Report(link.devices, link.deviceIndex, Qt60LightMode(*byte)));
}

DeviceOpStatus SendH70LightMode(LibraryContext& library, int mode)
{
    if (!library.IsReady())
        return DeviceOpStatus::NoKeyboard;
    // The retry happens inside SendLightModeWithRetry, and only kCallDone counts as sent.
    return library.SendLightModeWithRetry(mode) == LibraryContext::kCallDone ? DeviceOpStatus::Done
                                                                            : DeviceOpStatus::Failed;
}

DeviceOpStatus SetH70KeyColours(LibraryContext& library, int slotIndex, const std::array<int32_t, kH70LedSlots>& words)
{
    if (!library.IsReady())
        return DeviceOpStatus::NoKeyboard;
    // The entry returns 0 on failure. slotIndex is 0-based, so the log shows slots 1 to 5.
    const int32_t result = library.Entries().setKeyColor(library.Device(), slotIndex, words.data());
    if (result == 0)
        Platform::Log(Platform::LogLevel::Warning, kComponent, "SetKeyColor for custom slot %d failed", slotIndex + 1);
    return Outcome(result != 0);
}

} // namespace

DeviceOpStatus SendLightMode(
    const KeyboardLink& link, ConfigDB& store, int profile, int mode, const std::map<int, int>& lightSlots)
{
    // Tested before the device-list check because the H70 is reached through the library, not the
    // device list.
    if (link.deviceType == DeviceType::kH70)
        return SendH70LightMode(link.library, mode);
    if (!link.devices.Entry(link.deviceIndex))
        return DeviceOpStatus::NoKeyboard;
    const DeviceTypeInfo* model = FindDeviceType(link.deviceType);
    if (!model)
        return DeviceOpStatus::NotApplicable;
    switch (model->family) {
    case DeviceFamily::Qt70:
        // QT70-family types split by model: the QT60E sends only its mode record, and the others
        // send the full configuration.
        if (model->qt70Model == Qt70Model::Qt60E)
            return SendQt60ELightMode(link, profile, mode);
        return SendQt70LightConfiguration(link, store, profile, mode, lightSlots);
    case DeviceFamily::Qt60:
        return SendQt60LightMode(link, mode);
    case DeviceFamily::Qt80:
        if (mode == 0)
            return DeviceOpStatus::NothingToSend;
        return Outcome(SendQt80LightMode(link.devices, link.deviceIndex, model->qt80Link, static_cast<uint8_t>(mode)));
    case DeviceFamily::H70:
        // A device type of the H70 family other than kH70 gets nothing.
        break;
    }
    return DeviceOpStatus::NotApplicable;
}

DeviceOpStatus ShowProfileColours(const KeyboardLink& link, ConfigDB& store, int profile, int currentMode,
    const std::map<int, int>& lightSlots)
{
    const DeviceTypeInfo* model = FindDeviceType(link.deviceType);
    // Only the QT60 and QT80 families pass. The family check comes before the device check, so
    // other families never report NoKeyboard.
    if (!model || (model->family != DeviceFamily::Qt80 && model->family != DeviceFamily::Qt60))
        return DeviceOpStatus::NotApplicable;
    const bool qt80 = model->family == DeviceFamily::Qt80;
    if (!link.devices.Entry(link.deviceIndex))
        return DeviceOpStatus::NoKeyboard;

    if (!qt80) {
        std::vector<KeyColorRecord> rows;
        store.ListKeyColors(profile, ConfigDB::kProfileLight, rows);
        // The mode goes out first and the colours second. Because &= always runs its right side,
        // the colour send still happens after a failed mode send, and either failure gives Failed.
        bool allSent = SendQt60Report(link.devices, link.deviceIndex, Qt60LightMode(kQt60CustomLightMode));
        allSent &= SendQt60Report(link.devices, link.deviceIndex, Qt60CustomColours(Qt60ColourRecords(rows)));
        return Outcome(allSent);
    }

    // Checked after the QT60 branch, so currentMode matters only for the QT80.
    if (currentMode == 0)
        return DeviceOpStatus::NothingToSend;
    // The QT80 has no profiles of its own: its colours are always profile 1's.
    const int colourProfile = 1;
    const Qt80Link qt80Link = model->qt80Link;
    // The mode packet goes out before BusyScope is taken. The busy state covers only building and
    // sending the colour table, and it ends when busy leaves scope at return.
    bool allSent = SendQt80LightMode(link.devices, link.deviceIndex, qt80Link, kQt80CustomMode);
    const BusyScope busy(link.setBusy);
    const std::vector<uint8_t> table
        = BuildQt80ColourTable(StoredSlotColours(store, colourProfile, ConfigDB::kProfileLight, lightSlots));
    allSent &= SendQt80Table(
        link.devices, link.deviceIndex, qt80Link, Qt80Kind::kColourTable, Qt80ColourTableChunks(table, qt80Link));
    return Outcome(allSent);
}

DeviceOpStatus TransferCustomSlot(
    const KeyboardLink& link, ConfigDB& store, int lightId, int slot, const std::map<int, int>& lightSlots)
{
    // The slot range is checked before anything is read, so slot 0 or 6 sends nothing.
    if (slot < 1 || slot > kCustomSlots)
        return DeviceOpStatus::NothingToSend;
    // User lights are stored under profile 1 whatever profile is current.
    const std::vector<SlotColour> colours = StoredSlotColours(store, 1, lightId, lightSlots);
    // SetKeyColor numbers slots from 0, hence slot - 1: slot 1 goes to index 0.
    if (link.deviceType == DeviceType::kH70)
        return SetH70KeyColours(link.library, slot - 1, H70KeyColourWords(colours));
    // The QT60E belongs to the QT70 family and takes this path too.
    if (FamilyOfDeviceType(link.deviceType) != DeviceFamily::Qt70)
        return DeviceOpStatus::NotApplicable;
    if (!link.devices.Entry(link.deviceIndex))
        return DeviceOpStatus::NoKeyboard;
    const std::vector<uint8_t> image = BuildCustomSlotImage(colours);
    // Only kCustomSlotImageSent bytes of the image are sent, framed for the 1-based slot.
    return Outcome(SendQt70Transfer(link.devices, link.deviceIndex, Qt70CustomSlotFrame(slot, kCustomSlotImageReports),
        std::span(image).first(kCustomSlotImageSent)));
}

DeviceOpStatus ClearH70CustomSlots(LibraryContext& library)
{
    const std::array<int32_t, kH70LedSlots> dark {};
    bool allSent = true;
    for (int slotIndex = 0; slotIndex < kCustomSlots; ++slotIndex) {
        // The wait comes before every clear, the first included, so the loop takes at least 500
        // ms.
        Platform::WaitAtLeastMs(kH70SlotClearPauseMs);
        // Readiness is checked again for each slot. If the keyboard is lost midway, the function
        // returns NoKeyboard with the earlier slots already cleared.
        if (!library.IsReady())
            return DeviceOpStatus::NoKeyboard;
        // A failed slot does not stop the remaining ones.
        allSent &= SetH70KeyColours(library, slotIndex, dark) == DeviceOpStatus::Done;
    }
    return Outcome(allSent);
}
