/*
 * Builds the QT60 light-report contents: the mode byte for an effect number, and colour records
 * from stored rows in store order.
 */
#include "vantordriver/protocol/qt60/Qt60LightCommands.h"

#include "vantordriver/protocol/SlotColours.h"

namespace {

constexpr int kTurnOff = 10;
constexpr int kModeOffset = 0x2E;

} // namespace

std::optional<uint8_t> Qt60ModeByte(int mode)
{
    if (mode == kTurnOff)
        return 0;
    if (mode < 1 || mode > kTurnOff)
        return std::nullopt;
    // Effect 1 gives 1 − 46 = −45, which wraps to 211 as a byte.
    return static_cast<uint8_t>(mode - kModeOffset);
}

std::vector<std::array<uint8_t, 4>> Qt60ColourRecords(std::span<const KeyColorRecord> rows)
{
    std::vector<std::array<uint8_t, 4>> records;
    for (const KeyColorRecord& row : rows) {
        // Rows past one report's capacity are dropped.
        if (records.size() == kQt60MaxColourRecords)
            break;
        const auto colour = static_cast<uint32_t>(row.keyRgb);
        records.push_back({ static_cast<uint8_t>(row.keyCode), RedOf(colour), GreenOf(colour), BlueOf(colour) });
    }
    return records;
}
