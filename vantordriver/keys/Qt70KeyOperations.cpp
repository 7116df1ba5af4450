#include "vantordriver/keys/Qt70KeyOperations.h"

#include "vantordriver/protocol/qt70/Qt70Transfer.h"
#include "vantordriver/protocol/qt70/Qt70MacroArea.h"
#include "vantordriver/keys/StoredMacros.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Log.h"

namespace {

constexpr uint8_t kKeyTableKind = 0x11;
constexpr uint8_t kMacroBegin = 0x19;
constexpr uint8_t kMacroAreaKind = 0x15;
constexpr uint32_t kMacroAreaPauseMs = 30;

} // namespace

DeviceOpStatus UploadQt70KeyTable(DeviceList& devices, int index, Qt70Model model, ConfigDB& store, int profile,
    const std::map<int, int>& keySlots)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    std::vector<KeyAssignmentRecord> assignments;
    store.ListKeyAssignments(profile, assignments);
    std::vector<MacroRecord> macros;
    store.ListMacros(macros);
    const BuiltKeyTable table = BuildQt70KeyTable(model, assignments, keySlots, MacroCatalog(macros));
    for (int keyCode : table.unplacedKeyCodes)
        Platform::Log(Platform::LogLevel::Warning, "keys", "key 0x%02x has no slot in the keyboard's key table", keyCode);

    const Qt70KeyTableFormat format = Qt70KeyTableFormatOf(model);
    Qt70TransferFrame frame;
    frame.kind = kKeyTableKind;
    frame.p2 = format.headerKind;
    frame.reportCount = format.reportCount;
    const bool sent = SendQt70Transfer(devices, index, frame, std::span(table.bytes).first(format.transferLength));
    return sent ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

DeviceOpStatus UploadQt70MacroArea(DeviceList& devices, int index, ConfigDB& store)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    const Qt70MacroArea area = BuildQt70MacroArea(ReadStoredMacros(store));
    if (area.status != MacroAreaStatus::Built) {
        if (area.status != MacroAreaStatus::NoMacros)
            Platform::Log(Platform::LogLevel::Warning, "keys", "macros not sent: %s", MacroAreaStatusText(area.status));
        return DeviceOpStatus::NothingToSend;
    }
    Qt70TransferFrame frame;
    frame.begin = kMacroBegin;
    frame.kind = kMacroAreaKind;
    frame.reportCount = area.reportCount;
    frame.pauseAroundDataMs = kMacroAreaPauseMs;
    frame.commit = false;
    return SendQt70Transfer(devices, index, frame, area.bytes) ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}
