#pragma once

#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/keys/DefaultKeyTables.h"
#include "vantordriver/keys/MacroCatalog.h"
#include "vantordriver/store/StoreRecords.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

// The whole key tables of the table families, built from one profile's stored
// assignments. An assignment whose key has no slot in the map (or a slot beyond the
// table) has no place in the table and is left out; its key code is listed so that the
// caller can say so.

struct BuiltKeyTable {
    std::vector<uint8_t> bytes;
    std::vector<int> unplacedKeyCodes;
};

// The QT70 and the QT60E share the table format but not its size on the wire.
struct Qt70KeyTableFormat {
    size_t transferLength; // what the data transfer is given; it sends one report less
    size_t markerOffset; // 0xAA 0x55 here, over whatever entry lay there
    uint8_t headerKind; // header p2
    uint8_t reportCount; // header p8
};

inline constexpr size_t kQt70KeyBufferSize = 780;
inline constexpr size_t kQt80KeyBufferSize = 400;

Qt70KeyTableFormat Qt70KeyTableFormatOf(Qt70Model model);

// 780 bytes: 4 bytes per key slot, zero where nothing is assigned, with the end marker.
BuiltKeyTable BuildQt70KeyTable(Qt70Model model, std::span<const KeyAssignmentRecord> assignments,
    const std::map<int, int>& keySlots, const MacroCatalog& macros);

// 400 bytes: the factory table of 131 entries of 3 bytes, assignments over it.
BuiltKeyTable BuildQt80KeyTable(std::span<const KeyAssignmentRecord> assignments, const std::map<int, int>& keySlots,
    const MacroCatalog& macros);

// 504 bytes (126 key actions of 4 bytes, little-endian as SetKey takes them): the
// default table from the key slots, assignments over it at their LED slots.
BuiltKeyTable BuildH70KeyTable(std::span<const KeyAssignmentRecord> assignments, const std::map<int, int>& keySlots,
    const std::map<int, int>& lightSlots, const MacroCatalog& macros);
