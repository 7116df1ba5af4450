/*
 * Uploads a QT70-family profile's key table and the macro area built from every stored macro, each
 * as one framed transfer. The key table refers to macros through a catalog made from the macro
 * rows read at call time.
 */
#include "vantordriver/keys/Qt70KeyOperations.h"

#include "vantordriver/protocol/qt70/Qt70Transfer.h"
#include "vantordriver/protocol/qt70/Qt70MacroArea.h"
#include "vantordriver/keys/StoredMacros.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Log.h"

DeviceOpStatus UploadQt70KeyTable(DeviceList& devices, int index, Qt70Model model, ConfigDB& store, int profile,
    const std::map<int, int>& keySlots)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    std::vector<KeyAssignmentRecord> assignments;
    store.ListKeyAssignments(profile, assignments);
    std::vector<MacroRecord> macros;
    store.ListMacros(macros);
    // Keys whose code has no entry in keySlots end up in unplacedKeyCodes; they are logged and
    // left out, and the table is still sent.
    const BuiltKeyTable table = BuildQt70KeyTable(model, assignments, keySlots, MacroCatalog(macros));
    for (int keyCode : table.unplacedKeyCodes)
        Platform::Log(Platform::LogLevel::Warning, "keys", "key 0x%02x has no slot in the keyboard's key table", keyCode);

    const Qt70KeyTableFormat format = Qt70KeyTableFormatOf(model);
    // Only the first transferLength bytes of the built table are sent, the length the model's
    // format gives; span::first requires the table to hold at least that many.
    const bool sent = SendQt70Transfer(devices, index, Qt70KeyTableFrame(format.headerKind, format.reportCount),
        std::span(table.bytes).first(format.transferLength));
    return sent ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

DeviceOpStatus UploadQt70MacroArea(DeviceList& devices, int index, ConfigDB& store)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    const Qt70MacroArea area = BuildQt70MacroArea(ReadStoredMacros(store));
    // NoMacros returns NothingToSend without a warning; any other status that is not Built is
    // logged first.
    if (area.status != MacroAreaStatus::Built) {
        if (area.status != MacroAreaStatus::NoMacros)
            Platform::Log(Platform::LogLevel::Warning, "keys", "macros not sent: %s", MacroAreaStatusText(area.status));
        return DeviceOpStatus::NothingToSend;
    }
    const bool sent = SendQt70Transfer(devices, index, Qt70MacroAreaFrame(area.reportCount), area.bytes);
    return sent ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}
