#pragma once

#include "vantordriver/keys/MacroCatalog.h"
#include "vantordriver/keys/StoredMacro.h"
#include "vantordriver/store/StoreRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The QT60's 2048-byte feature reports (byte 0 is the report id; bytes 2 and 3 the
// device word 0xBB 0xAA). The QT60 keeps every key's assignment per profile itself and
// is told one key at a time; macros live in device slots 181 to 197.

inline constexpr size_t kQt60ReportSize = 2048;
inline constexpr int kQt60FirstMacroSlot = 181;
inline constexpr int kQt60LastMacroSlot = 197;
// The light mode that shows the custom colours.
inline constexpr uint8_t kQt60CustomLightMode = 0xC9;

using Qt60Report = std::vector<uint8_t>;

// Makes profile 1 to 5 the keyboard's active one.
Qt60Report Qt60ProfileSelect(int profile);
Qt60Report Qt60LightMode(uint8_t mode);
// The custom colours, one record (key code, red, green, blue) each.
Qt60Report Qt60CustomColours(std::span<const std::array<uint8_t, 4>> records);

// The command that gives one key its stored assignment in the active profile; an
// assignment with macro_type 0 returns the key to its default. Nothing for a key the
// QT60 does not have, for a macro (Qt60KeyMacroCommand) and for an assignment that
// encodes to nothing (unknown entry id).
std::optional<Qt60Report> Qt60KeyCommand(const KeyAssignmentRecord& assignment, const MacroCatalog& macros);

// Asks whether a macro slot is taken: the answer's byte 8 is 0 when it is free.
Qt60Report Qt60SlotQuery(int slot);
// Writes the records into the slot; without records it frees the slot.
Qt60Report Qt60SlotWrite(int slot, std::span<const uint8_t> records);

// The macro's steps as 3-byte records: delay (6, lo, hi), key (0x84 down / 0x04 up,
// usage, 0), mouse (0x81 down / 0x01 up, button, 0), with a 10 ms delay between two key
// or mouse steps in a row.
std::vector<uint8_t> EncodeQt60MacroRecords(std::span<const MacroEventRecord> steps);

// Binds the key to the macro in a slot and repeats the records. Nothing when the key
// is not on the QT60 or the records are longer than the 255 bytes the length byte holds.
std::optional<Qt60Report> Qt60KeyMacroCommand(int keyCode, int slot, int playTimes, std::span<const uint8_t> records);
