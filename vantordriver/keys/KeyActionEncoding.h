#pragma once

#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/keys/MacroCatalog.h"
#include "vantordriver/store/StoreRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The size of one key-table entry as EncodeKeyAction writes it: QT70/QT60E 4 bytes,
// QT60 3 (type, data1, data2 of its per-key command), QT80 3, H70 4.
size_t KeyEntrySize(DeviceFamily family);

// Writes the family's entry for a stored assignment into entry (KeyEntrySize bytes).
// False, with entry untouched, when the key keeps its default: "Default" and unknown
// categories, an entry id no table holds, a macro the catalog does not know, and on
// the QT60 every macro (it goes to a device macro slot instead). The H70 writes only
// the bytes its encoding names; the others keep what entry held, which is the H70's
// default table when the caller starts from it.
bool EncodeKeyAction(DeviceFamily family, const KeyAssignmentRecord& assignment, const MacroCatalog& macros,
    std::span<uint8_t> entry);
