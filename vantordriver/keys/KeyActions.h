#pragma once

#include "vantordriver/device/DeviceTypes.h"

#include <cstdint>
#include <span>

// What a key can be assigned to: the categories of a key assignment (its macro_type)
// and the fixed entries of the system-command, multimedia and mouse categories, with
// the ids the store keeps and the ids of their display texts.
namespace MacroType {
inline constexpr int kDefault = 0;
inline constexpr int kSystemCommand = 600;
inline constexpr int kMultimedia = 601;
inline constexpr int kMacro = 602;
inline constexpr int kMouse = 603;
inline constexpr int kKeyCommand = 604;
} // namespace MacroType

struct ActionCategory {
    int macroType;
    int textId;
};

// A fixed key combination: modifier byte and HID usage. The H70 gets the usage as
// the virtual key VirtualKeyFromUsage gives.
struct SystemCommand {
    int id;
    int textId;
    uint8_t modifier;
    uint8_t usage;
};

struct MultimediaCommand {
    int id;
    int textId;
    uint8_t consumerUsage; // consumer page usage, for the direct families
    uint8_t h70Code; // the H70's own command number
};

struct MouseFunction {
    int id;
    int textId;
    uint8_t directCode; // QT70, QT60E and QT60
    uint8_t qt80Code; // the QT80 has Forward and Backward the other way round
    uint8_t h70Code; // the H70's button index
};

// "Default" first, then the five categories in menu order.
std::span<const ActionCategory> ActionCategories();
// In id order, 610 to 620.
std::span<const SystemCommand> SystemCommands();
// In id order, 630 to 636.
std::span<const MultimediaCommand> MultimediaCommands();
// In menu order: Left, Right, Middle, Forward, Backward (not the id order).
std::span<const MouseFunction> MouseFunctions();

const ActionCategory* FindActionCategory(int macroType);
const SystemCommand* FindSystemCommand(int id);
const MultimediaCommand* FindMultimediaCommand(int id);
const MouseFunction* FindMouseFunction(int id);

// The button code a family's key table takes for the mouse function.
uint8_t MouseButtonCode(const MouseFunction& function, DeviceFamily family);
