// What a QT70 or QT60E keeps while unplugged: the committed key table, the macro area,
// the light configuration with its LED colours, and the custom slots.
#include "emulator/Qt70Firmware.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <string>

namespace Emulator {
namespace {

// Red, green and blue of each slot in slot order: 144 slots give 432 bytes.
std::vector<uint8_t> Flatten(const Qt70Firmware::SlotColours& colours)
{
    std::vector<uint8_t> bytes;
    for (const Qt70Firmware::Colour& colour : colours)
        bytes.insert(bytes.end(), colour.begin(), colour.end());
    return bytes;
}

// An absent block or one of the wrong size returns false and leaves colours untouched.
bool Unflatten(const std::optional<std::vector<uint8_t>>& bytes, Qt70Firmware::SlotColours& colours)
{
    if (!bytes || bytes->size() != colours.size() * 3)
        return false;
    for (size_t slot = 0; slot < colours.size(); ++slot)
        std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(3 * slot), 3, colours[slot].begin());
    return true;
}

constexpr std::string_view kCustomPrefix = "custom.";
constexpr int kCustomSlots = 5;

} // namespace

void Qt70Firmware::SaveMemory(FirmwareMemory& memory) const
{
    // Flags are stored as numbers: 1 or 0.
    memory.Put("key-table", keyTable);
    memory.PutNumber("key-table-marked", keyTableMarked);
    memory.Put("macros", macroArea);
    memory.PutNumber("light-mode", lightMode);
    memory.PutNumber("light-profile", lightProfile);
    memory.Put("light-record", lightRecord);
    memory.Put("led-colours", Flatten(ledColours));
    // Only slots present in the map are saved, under names like "custom.3".
    for (const auto& [slot, colours] : customSlots)
        memory.Put(std::string(kCustomPrefix) + std::to_string(slot), Flatten(colours));
}

void Qt70Firmware::LoadMemory(const FirmwareMemory& memory)
{
    // A missing key keeps the current value, so an empty memory leaves the firmware as it was.
    keyTable = memory.Block("key-table").value_or(keyTable);
    keyTableMarked = memory.Number("key-table-marked", keyTableMarked) != 0;
    macroArea = memory.Block("macros").value_or(macroArea);
    // Re-decoding rebuilds macros and macroAreaMarked from the loaded area; an empty area leaves
    // both unchanged.
    if (!macroArea.empty())
        DecodeMacroArea();
    lightMode = memory.Number("light-mode", lightMode);
    lightProfile = memory.Number("light-profile", lightProfile);
    lightRecord = memory.Block("light-record").value_or(lightRecord);
    // A colour block of the wrong size is ignored, keeping the current colours.
    Unflatten(memory.Block("led-colours"), ledColours);
    for (const std::string& name : memory.NamesStartingWith(kCustomPrefix)) {
        const int slot = Platform::ParseLenientInt(std::string_view(name).substr(kCustomPrefix.size()));
        SlotColours colours {};
        // Names whose number is outside 1 to 5, or whose block is not 432 bytes, are skipped.
        if (slot >= 1 && slot <= kCustomSlots && Unflatten(memory.Block(name), colours))
            customSlots[slot] = colours;
    }
}

} // namespace Emulator
