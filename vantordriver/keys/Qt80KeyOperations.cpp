/*
 * Uploads the QT80's macro area and then the profile's key table over the given link. The stored
 * macros are read once and feed both the macro image and the catalog the key table uses to refer
 * to them, so both describe the same set.
 */
#include "vantordriver/keys/Qt80KeyOperations.h"

#include "vantordriver/device/BusyScope.h"
#include "vantordriver/keys/KeyTables.h"
#include "vantordriver/protocol/qt80/Qt80MacroImage.h"
#include "vantordriver/protocol/qt80/Qt80Transfers.h"
#include "vantordriver/keys/StoredMacros.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Log.h"

DeviceOpStatus UploadQt80KeyTable(DeviceList& devices, int index, Qt80Link link, ConfigDB& store, int profile,
    const std::map<int, int>& keySlots, const std::function<void(bool)>& setBusy)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    // Held for the lifetime of busy, which covers both transfers below.
    const BusyScope busy(setBusy);
    const std::vector<StoredMacro> macros = ReadStoredMacros(store);
    bool allSent = true;
    const Qt80MacroImage image = BuildQt80MacroImage(macros);
    // An image that is not built does not stop the key table: NoMacros is skipped silently, any
    // other status is logged, and only failed sends make the result Failed.
    if (image.status == MacroAreaStatus::Built)
        allSent &= SendQt80MacroArea(devices, index, link, Qt80MacroChunks(image.bytes, link));
    else if (image.status != MacroAreaStatus::NoMacros)
        Platform::Log(Platform::LogLevel::Warning, "keys", "macros not sent: %s", MacroAreaStatusText(image.status));

    std::vector<KeyAssignmentRecord> assignments;
    store.ListKeyAssignments(profile, assignments);
    std::vector<MacroRecord> records(macros.size());
    for (size_t i = 0; i < macros.size(); ++i)
        records[i] = macros[i].macro;
    const BuiltKeyTable table = BuildQt80KeyTable(assignments, keySlots, MacroCatalog(records));
    for (int keyCode : table.unplacedKeyCodes)
        Platform::Log(Platform::LogLevel::Warning, "keys", "key 0x%02x has no slot in the keyboard's key table", keyCode);
    allSent &= SendQt80Table(devices, index, link, Qt80Kind::kKeyTable, Qt80KeyTableChunks(table.bytes, link));
    return allSent ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}
