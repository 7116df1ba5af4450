#pragma once

#include <cstdint>
#include <string>

namespace Flashdesk {

// What the settings dialog keeps in "config.ini". The defaults are those of a file
// without the keys; the tool itself starts from the embedded image's ids instead.
struct FlashdeskSettings {
    std::string firmwarePath;
    uint16_t vendorId = 0x0603;
    uint16_t productId = 0xA014;
    uint16_t serialNumber = 0x0001;
    bool serialNumberIncrease = true;
    int orientation = 0; // 0 to 3: 0°, 90°, 180°, 270°
};

// "config.ini" beside the program, or under $XDG_CONFIG_HOME/Vantor/Flashdesk/ when
// the program's folder is not writable (an installed program).
std::string ConfigFilePath();

FlashdeskSettings ReadSettings(const std::string& path);
// The settings of the file, or the tool's own when there is no file yet: its keys'
// defaults are not the ids of the keyboard the tool's image is for, so a dialog that
// showed them, and stored them on "Ok", would steer the scans to another keyboard.
FlashdeskSettings ReadSettingsOr(const std::string& path, const FlashdeskSettings& withoutFile);
// Writes the keys of the settings, keeping anything else the file holds.
bool WriteSettings(const std::string& path, const FlashdeskSettings& settings);

} // namespace Flashdesk
