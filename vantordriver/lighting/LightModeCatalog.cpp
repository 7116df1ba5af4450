/*
 * Holds one fixed table of light-mode buttons per keyboard family and answers lookups against the
 * table picked by the device type's family. LightModesOf is the single way into the tables, and
 * the control and mode lookups scan its span linearly. An unknown device type therefore gives no
 * match rather than an error. The spans and entry pointers point into static arrays, so they stay
 * valid for the whole run. The custom-mode numbers and the parsing of the stored mode are separate
 * answers that use no table.
 */
#include "vantordriver/lighting/LightModeCatalog.h"

#include "platform/core/Text.h"
#include "vantordriver/device/DeviceTypes.h"

#include <array>

namespace {

// These icon paths are shared by the tables, and many effects reuse the continued icon.
constexpr std::string_view kContinued = "icon//icon_light_continued.png";
constexpr std::string_view kFallenFlowers = "icon//icon_light_fallenflowers.png";
constexpr std::string_view kColorful = "icon//icon_light_colorful.png";
constexpr std::string_view kBreathing = "icon//icon_light_breathing.png";
constexpr std::string_view kSpectrumCycle = "icon//icon_light_spectrumcycle.png";
constexpr std::string_view kSeries = "icon//icon_light_series.png";
constexpr std::string_view kAdrift = "icon//icon_light_adrift.png";
constexpr std::string_view kPointing = "icon//icon_light_pointing.png";
constexpr std::string_view kEggshells = "icon//icon_light_eggshells.png";

// Control ids must stay inside kFirstLightModeControl to kLastLightModeControl, because the
// removal range in the header depends on it. In each table the ids rise by one per entry.
constexpr std::array<LightModeEntry, 16> kQt70Modes { {
    { 1, 56, 201, kContinued },
    { 2, 57, 202, kContinued },
    { 3, 58, 203, kContinued },
    { 4, 59, 204, kContinued },
    { 5, 60, 205, kFallenFlowers },
    { 6, 61, 206, kColorful },
    { 7, 62, 207, kBreathing },
    { 8, 63, 208, kSpectrumCycle },
    { 9, 64, 209, kContinued },
    { 10, 65, 210, kSeries },
    { 11, 66, 211, kAdrift },
    { 12, 67, 212, kContinued },
    { 13, 68, 213, kContinued },
    { 14, 69, 214, kContinued },
    { 15, 70, 215, kPointing },
    { 16, 71, 216, kEggshells },
} };

// The QT60 list skips text 229: "Turn Off" is text 230.
constexpr std::array<LightModeEntry, 10> kQt60Modes { {
    { 1, 72, 220, kContinued },
    { 2, 73, 221, kContinued },
    { 3, 74, 222, kContinued },
    { 4, 75, 223, kContinued },
    { 5, 76, 224, kFallenFlowers },
    { 6, 77, 225, kColorful },
    { 7, 78, 226, kBreathing },
    { 8, 79, 227, kSpectrumCycle },
    { 9, 80, 228, kContinued },
    { 10, 81, 230, kAdrift },
} };

// Modes 17 and 18 exist only in the QT80 list, and mode 18 reuses the eggshells icon.
constexpr std::array<LightModeEntry, 18> kQt80Modes { {
    { 1, 82, 251, kContinued },
    { 2, 83, 252, kContinued },
    { 3, 84, 253, kContinued },
    { 4, 85, 254, kContinued },
    { 5, 86, 255, kFallenFlowers },
    { 6, 87, 256, kColorful },
    { 7, 88, 257, kBreathing },
    { 8, 89, 258, kSpectrumCycle },
    { 9, 90, 259, kContinued },
    { 10, 91, 260, kSeries },
    { 11, 92, 261, kAdrift },
    { 12, 93, 262, kContinued },
    { 13, 94, 263, kContinued },
    { 14, 95, 264, kContinued },
    { 15, 96, 265, kPointing },
    { 16, 97, 266, kEggshells },
    { 17, 98, 267, kContinued },
    { 18, 99, 268, kEggshells },
} };

// The H70 firmware has no effect 14: the buttons after "Sine_wave" skip it.
constexpr std::array<LightModeEntry, 16> kH70Modes { {
    { 1, 101, 281, kContinued },
    { 2, 102, 282, kContinued },
    { 3, 103, 283, kContinued },
    { 4, 104, 284, kContinued },
    { 5, 105, 285, kFallenFlowers },
    { 6, 106, 286, kColorful },
    { 7, 107, 287, kBreathing },
    { 8, 108, 288, kSpectrumCycle },
    { 9, 109, 289, kContinued },
    { 10, 110, 290, kSeries },
    { 11, 111, 291, kAdrift },
    { 12, 112, 292, kContinued },
    { 13, 113, 293, kContinued },
    { 15, 114, 294, kContinued },
    { 16, 115, 295, kPointing },
    { 17, 116, 296, kEggshells },
} };

} // namespace

// A device type with no family gets an empty span, which the lookups below treat as no match.
std::span<const LightModeEntry> LightModesOf(int deviceType)
{
    const std::optional<DeviceFamily> family = FamilyOfDeviceType(deviceType);
    if (!family)
        return {};
    switch (*family) {
    case DeviceFamily::Qt70:
        return kQt70Modes;
    case DeviceFamily::Qt60:
        return kQt60Modes;
    case DeviceFamily::Qt80:
        return kQt80Modes;
    case DeviceFamily::H70:
        return kH70Modes;
    }
    // Reached only for a family value outside the four listed cases.
    return {};
}

// For example, an H70 with control 114 gives mode 15, because that family skips mode 14.
std::optional<int> LightModeOfControl(int deviceType, int controlId)
{
    for (const LightModeEntry& entry : LightModesOf(deviceType))
        if (entry.controlId == controlId)
            return entry.mode;
    return std::nullopt;
}

// The pointer refers into a static table, so callers may keep it.
const LightModeEntry* FindLightMode(int deviceType, int mode)
{
    for (const LightModeEntry& entry : LightModesOf(deviceType))
        if (entry.mode == mode)
            return &entry;
    return nullptr;
}

// Matches on device type, not family. Only these four types answer, and every other type gets
// none, the H70 and the QT60-family types included.
std::optional<int> CustomLightModeOf(int deviceType)
{
    switch (deviceType) {
    case DeviceType::kQt70:
    case DeviceType::kQt60E:
        return 128;
    case DeviceType::kQt80:
    case DeviceType::kQt80Receiver:
        return 19;
    default:
        return std::nullopt;
    }
}

// The leniency comes from Platform::ParseLenientInt. The result 0 then matches no entry in
// FindLightMode.
int ParseStoredLightMode(std::string_view text) { return Platform::ParseLenientInt(text); }
