// What a QT60 keeps while unplugged: the active profile, the light mode, each key's
// assignment per profile with its macro binding, the macro slots and the custom light.
#include "emulator/Qt60Firmware.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <string>

namespace Emulator {
namespace {

constexpr std::string_view kKeyPrefix = "key.";
constexpr std::string_view kSlotPrefix = "slot.";
// A key's block: flags (3), action (3), then for a macro binding its slot, its play
// count and the records it repeats.
constexpr size_t kKeyHead = 6;

// Inverse of AssignmentFrom: 6 bytes for a plain key, or 8 plus the records for a macro binding.
// The slot fits one byte because slots end at 197.
std::vector<uint8_t> KeyBlock(const Qt60Firmware::KeyAssignment& assignment)
{
    std::vector<uint8_t> bytes(assignment.flags.begin(), assignment.flags.end());
    bytes.insert(bytes.end(), assignment.action.begin(), assignment.action.end());
    if (assignment.macro) {
        bytes.push_back(static_cast<uint8_t>(assignment.macro->slot));
        bytes.push_back(static_cast<uint8_t>(assignment.macro->playTimes));
        bytes.insert(bytes.end(), assignment.macro->records.begin(), assignment.macro->records.end());
    }
    return bytes;
}

std::optional<Qt60Firmware::KeyAssignment> AssignmentFrom(const std::vector<uint8_t>& bytes)
{
    // Six bytes is a plain key and eight or more is a binding. Seven bytes cannot come from
    // KeyBlock and are refused, as is anything shorter than six. An 8-byte block is a binding with
    // no records.
    if (bytes.size() < kKeyHead || bytes.size() == kKeyHead + 1)
        return std::nullopt;
    Qt60Firmware::KeyAssignment assignment;
    std::copy_n(bytes.begin(), 3, assignment.flags.begin());
    std::copy_n(bytes.begin() + 3, 3, assignment.action.begin());
    if (bytes.size() > kKeyHead)
        assignment.macro = Qt60Firmware::MacroBinding { bytes[kKeyHead], bytes[kKeyHead + 1],
            std::vector<uint8_t>(bytes.begin() + kKeyHead + 2, bytes.end()) };
    return assignment;
}

} // namespace

void Qt60Firmware::SaveMemory(FirmwareMemory& memory) const
{
    memory.PutNumber("active-profile", activeProfile);
    memory.PutNumber("light-mode", lightMode);
    for (const auto& [at, assignment] : keys)
        memory.Put(std::string(kKeyPrefix) + std::to_string(at.first) + "." + std::to_string(at.second), KeyBlock(assignment));
    for (const auto& [slot, records] : macroSlots)
        memory.Put(std::string(kSlotPrefix) + std::to_string(slot), records);
    std::vector<uint8_t> colours;
    for (const auto& record : customColours)
        colours.insert(colours.end(), record.begin(), record.end());
    // Written even when empty, so that loading a keyboard saved with no custom light clears the
    // list.
    memory.Put("custom-colours", colours);
}

void Qt60Firmware::LoadMemory(const FirmwareMemory& memory)
{
    // A missing or non-numeric block keeps the current value.
    activeProfile = memory.Number("active-profile", activeProfile);
    lightMode = static_cast<uint8_t>(memory.Number("light-mode", lightMode));
    // Loaded keys are added over the current map; entries absent from memory stay as they are.
    for (const std::string& name : memory.NamesStartingWith(kKeyPrefix)) {
        const std::string_view at = std::string_view(name).substr(kKeyPrefix.size());
        const size_t dot = at.find('.');
        // The block exists because the name came from NamesStartingWith. A name without a second
        // dot, or a block of a bad size, is skipped.
        const auto assignment = AssignmentFrom(*memory.Block(name));
        if (dot != std::string_view::npos && assignment)
            keys[{ Platform::ParseLenientInt(at.substr(0, dot)), Platform::ParseLenientInt(at.substr(dot + 1)) }] = *assignment;
    }
    for (const std::string& name : memory.NamesStartingWith(kSlotPrefix)) {
        const int slot = Platform::ParseLenientInt(std::string_view(name).substr(kSlotPrefix.size()));
        // Slots outside 181..197 are ignored.
        if (slot >= kFirstMacroSlot && slot <= kLastMacroSlot)
            macroSlots[slot] = *memory.Block(name);
    }
    // A missing block reads as empty and clears the list; a size that is not a multiple of 4
    // leaves the list as it was.
    const std::vector<uint8_t> colours = memory.Block("custom-colours").value_or(std::vector<uint8_t>());
    if (colours.size() % 4 == 0) {
        customColours.clear();
        for (size_t at = 0; at < colours.size(); at += 4)
            customColours.push_back({ colours[at], colours[at + 1], colours[at + 2], colours[at + 3] });
    }
}

} // namespace Emulator
