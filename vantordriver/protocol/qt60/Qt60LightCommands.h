#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The QT60's light commands travel in the 2048-byte reports of Qt60Reports.h; these are
// their contents.

// The mode byte of the light-mode report: (mode − 0x2E) modulo 256 for the effects 1 to
// 9, 0 for "Turn Off" (10). Nothing for 0 (a stored value that is no number) or any
// other number, which the QT60 has no effect for.
std::optional<uint8_t> Qt60ModeByte(int mode);

// The most colour records one custom-colours report carries.
inline constexpr size_t kQt60MaxColourRecords = 126;
// The records (key code, red, green, blue) of the coloured rows, in store order, at
// most kQt60MaxColourRecords.
std::vector<std::array<uint8_t, 4>> Qt60ColourRecords(std::span<const KeyColorRecord> rows);
