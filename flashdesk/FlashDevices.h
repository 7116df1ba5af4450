#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Flashdesk {

// The tool serves this many boot loaders at once.
inline constexpr size_t kSlotCount = 16;

struct FlashDeviceScan {
    // The boot loaders' data and command interfaces, in the order the system lists
    // them, at most kSlotCount of each; entry i of both belongs to one boot loader.
    std::vector<std::string> dataPaths;
    std::vector<std::string> commandPaths;
    // Keyboards in normal mode that were told to restart as boot loaders.
    int keyboardsSwitched = 0;
};

// Receives the version ("%04x" of the release number) of a keyboard found in normal
// mode, for the window's version field.
using VersionSink = std::function<void(const std::string& version)>;

enum class KeyboardSwitching {
    Switch, // keyboards in normal mode are told to restart as boot loaders
    Leave, // they are only reported (a keyboard just flashed comes back in normal mode)
};

// Lists the boot loaders present and sends every keyboard in normal mode (the given
// ids, vendor usage page) the command to restart as a boot loader, which the next
// scan then finds.
FlashDeviceScan ScanFlashDevices(uint16_t vendorId, uint16_t productId, const VersionSink& onVersion = nullptr,
    KeyboardSwitching switching = KeyboardSwitching::Switch);

// Asks a boot loader which chip it is and how often it can still be programmed.
// The remaining count when the chip identifies itself, nothing otherwise.
std::optional<int> IdentifyBootLoader(const std::string& commandPath);

} // namespace Flashdesk
