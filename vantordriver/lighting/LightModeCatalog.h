#pragma once

#include <optional>
#include <span>
#include <string_view>

// The built-in light effects of each keyboard family as the Light page offers them:
// one radio button per effect, its control id, the mode number the keyboard takes,
// its name (a text id) and its icon. The mode number follows from the control id.

struct LightModeEntry {
    int mode = 0;
    int controlId = 0;
    int textId = 0;
    std::string_view icon; // relative to the skin folder
};

// Every light-mode button of every family lies in this id range, so a change of model
// can remove them all before the new family's buttons are made.
inline constexpr int kFirstLightModeControl = 56;
inline constexpr int kLastLightModeControl = 116;
// The text above the buttons.
inline constexpr int kLightPageHeadingText = 200;

// The family's modes in mode order (the QT60E shares the QT70's list and the 2.4G
// receiver the QT80's); empty for a device type without a catalogue.
std::span<const LightModeEntry> LightModesOf(int deviceType);
// The mode a button of the device type's family stands for.
std::optional<int> LightModeOfControl(int deviceType, int controlId);
// The family's entry of a mode number, or null (0, the H70's 14, anything outside the list).
const LightModeEntry* FindLightMode(int deviceType, int mode);

// The mode number that shows the per-key colours instead of a built-in effect, for the
// families that take it as a mode (QT70, QT60E: 128; QT80: 19).
std::optional<int> CustomLightModeOf(int deviceType);

// "lightmode" as stored: decimal text; anything that is not a number reads as 0, which
// checks no button.
int ParseStoredLightMode(std::string_view text);
