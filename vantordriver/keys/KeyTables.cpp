/*
 * Builds the byte images of the whole key tables. Each builder starts from a base table (zeros for
 * the QT70, the factory entries for the QT80, the default table from the key slots for the H70).
 * PlaceAssignments then writes each non-default assignment's encoded action at slot times entry
 * size. The H70 places by LED slot, the others by key slot. Assignments that find no slot are left
 * out, and their key codes are collected in unplacedKeyCodes.
 */
#include "vantordriver/keys/KeyTables.h"

#include "vantordriver/keys/KeyActionEncoding.h"
#include "vantordriver/keys/KeyActions.h"

#include <algorithm>

namespace {

// Written after the assignments, so it wins over any entry that overlaps it.
constexpr uint8_t kEndMarker[] = { 0xAA, 0x55 };

// Writes each assignment's entry at its slot. Slots run from 0 to slotCount - 1.
void PlaceAssignments(DeviceFamily family, std::span<const KeyAssignmentRecord> assignments,
    const std::map<int, int>& slots, size_t slotCount, const MacroCatalog& macros, BuiltKeyTable& table)
{
    // The byte offset of a slot is slot times entry size, for example QT80 slot 10 at 10 * 3 = 30.
    const size_t entrySize = KeyEntrySize(family);
    for (const KeyAssignmentRecord& assignment : assignments) {
        // A default assignment leaves the base table's entry in place and is not listed as
        // unplaced.
        if (assignment.macroType == MacroType::kDefault)
            continue;
        const auto slot = slots.find(assignment.keyCode);
        // For example, the QT70 has 780 / 4 = 195 slots, so a mapped slot of 195 or -1 lists the
        // key code instead of writing past the buffer.
        if (slot == slots.end() || slot->second < 0 || static_cast<size_t>(slot->second) >= slotCount) {
            table.unplacedKeyCodes.push_back(assignment.keyCode);
            continue;
        }
        // The entry lies inside the buffer because the slot is below slotCount: for the QT70, 195
        // * 4 = 780 bytes.
        const auto entry = std::span(table.bytes).subspan(static_cast<size_t>(slot->second) * entrySize, entrySize);
        EncodeKeyAction(family, assignment, macros, entry);
    }
}

} // namespace

Qt70KeyTableFormat Qt70KeyTableFormatOf(Qt70Model model)
{
    // In both formats the marker sits 66 bytes before the end of the transfer: 704 - 638 = 640 -
    // 574 = 66.
    if (model == Qt70Model::Qt70)
        return { 704, 638, 0, 10 };
    // Nine reports follow on the QT60E, but its header announces ten: the keyboard reads
    // data up to the end report.
    return { 640, 574, 1, 10 };
}

BuiltKeyTable BuildQt70KeyTable(Qt70Model model, std::span<const KeyAssignmentRecord> assignments,
    const std::map<int, int>& keySlots, const MacroCatalog& macros)
{
    // The vector is value-initialized, so unassigned slots stay zero.
    BuiltKeyTable table { std::vector<uint8_t>(kQt70KeyBufferSize), {} };
    // 780 / 4 = 195 slots of 4 bytes.
    PlaceAssignments(DeviceFamily::Qt70, assignments, keySlots, kQt70KeyBufferSize / 4, macros, table);
    // The marker offset is not a multiple of 4: at 638 it overwrites the last two bytes of slot
    // 159 (bytes 636 to 639), and at 574 those of slot 143 on the QT60E.
    std::ranges::copy(kEndMarker, table.bytes.begin() + static_cast<ptrdiff_t>(Qt70KeyTableFormatOf(model).markerOffset));
    return table;
}

BuiltKeyTable BuildQt80KeyTable(std::span<const KeyAssignmentRecord> assignments, const std::map<int, int>& keySlots,
    const MacroCatalog& macros)
{
    BuiltKeyTable table { std::vector<uint8_t>(kQt80KeyBufferSize), {} };
    // Each slot first gets its factory action at 3 * slot; bytes past the last entry stay zero.
    for (int slot = 0; slot < kQt80KeySlots; ++slot)
        std::ranges::copy(DefaultSlotAction(slot), table.bytes.begin() + 3 * slot);
    PlaceAssignments(DeviceFamily::Qt80, assignments, keySlots, kQt80KeySlots, macros, table);
    return table;
}

BuiltKeyTable BuildH70KeyTable(std::span<const KeyAssignmentRecord> assignments, const std::map<int, int>& keySlots,
    const std::map<int, int>& lightSlots, const MacroCatalog& macros)
{
    // The default table is derived from the key slots, while the assignments below are placed by
    // LED slot.
    const auto defaults = BuildH70DefaultKeyTable(keySlots);
    BuiltKeyTable table { std::vector<uint8_t>(defaults.begin(), defaults.end()), {} };
    // Bounded by kH70KeySlots, so an LED slot at or beyond it is listed as unplaced.
    PlaceAssignments(DeviceFamily::H70, assignments, lightSlots, kH70KeySlots, macros, table);
    return table;
}
