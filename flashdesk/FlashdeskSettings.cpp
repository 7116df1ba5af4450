/*
 * Maps FlashdeskSettings to and from the key lines of a profile file, and picks where that file
 * lives. Reading replaces a default field only when its key is present. Writing loads the existing
 * file first, sets the six keys and saves, so other sections and keys survive. Ids and the serial
 * number are stored as four upper-case hex digits, the flag as "1" or "0", and the orientation as
 * a decimal index.
 */
#include "flashdesk/FlashdeskSettings.h"

#include "flashdesk/ProfileFile.h"
#include "platform/core/KnownFolders.h"
#include "platform/core/Text.h"

#include <cstdio>
#include <unistd.h>

namespace Flashdesk {
namespace {

constexpr const char* kFileName = "config.ini";
constexpr const char* kFirmwareSection = "Firmware";
constexpr const char* kPathKey = "Path";
constexpr const char* kDeviceSection = "Device";
constexpr const char* kVendorKey = "VID";
constexpr const char* kProductKey = "PID";
constexpr const char* kSerialKey = "Serial number";
constexpr const char* kIncreaseKey = "serial number Increase";
constexpr const char* kOrientationKey = "sensor direct";
constexpr int kOrientations = 4;

// The output is always four zero-padded digits: 0x603 gives "0603". A uint16_t never needs more
// than four, so eight bytes hold the text and its terminator.
std::string Hex4(uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

} // namespace

// The application folder is joined straight onto the file name, so its text must end with a
// separator. When access reports it is not writable for this process, the file goes to the
// per-user configuration folder instead.
std::string ConfigFilePath()
{
    const std::string folder = Platform::ApplicationFolder();
    if (::access(folder.c_str(), W_OK) == 0)
        return folder + kFileName;
    return Platform::ConfigFolder() + "Vantor/Flashdesk/" + kFileName;
}

FlashdeskSettings ReadSettings(const std::string& path)
{
    const ProfileFile file = ProfileFile::Load(path);
    FlashdeskSettings settings;
    // A missing key keeps the fallback. A present one is parsed leniently, and the cast keeps only
    // the low 16 bits of the parsed value.
    const auto hex = [&](const char* key, uint16_t fallback) {
        const auto value = file.Get(kDeviceSection, key);
        return value ? static_cast<uint16_t>(Platform::ParseLenientHex(*value)) : fallback;
    };
    settings.firmwarePath = file.Get(kFirmwareSection, kPathKey).value_or("");
    settings.vendorId = hex(kVendorKey, settings.vendorId);
    settings.productId = hex(kProductKey, settings.productId);
    settings.serialNumber = hex(kSerialKey, settings.serialNumber);
    // Any value that parses to nonzero turns the increase on: "1" and "2" both give true, and "0"
    // gives false.
    if (const auto increase = file.Get(kDeviceSection, kIncreaseKey))
        settings.serialNumberIncrease = Platform::ParseLenientInt(*increase) != 0;
    // An index outside the four orientations would be written into the keyboard as
    // a code its firmware does not know.
    if (const auto orientation = file.Get(kDeviceSection, kOrientationKey)) {
        const int index = Platform::ParseLenientInt(*orientation);
        // "2" gives 2, while "4" or "-1" gives 0.
        settings.orientation = index >= 0 && index < kOrientations ? index : 0;
    }
    return settings;
}

FlashdeskSettings ReadSettingsOr(const std::string& path, const FlashdeskSettings& withoutFile)
{
    // Only existence is checked. A file that exists but lacks the device keys yields the struct's
    // defaults for them, not the ids of withoutFile.
    return ::access(path.c_str(), F_OK) == 0 ? ReadSettings(path) : withoutFile;
}

bool WriteSettings(const std::string& path, const FlashdeskSettings& settings)
{
    // Loading before setting is what keeps the file's other lines; a missing or unreadable file
    // starts from an empty profile.
    ProfileFile file = ProfileFile::Load(path);
    file.Set(kFirmwareSection, kPathKey, settings.firmwarePath);
    file.Set(kDeviceSection, kVendorKey, Hex4(settings.vendorId));
    file.Set(kDeviceSection, kProductKey, Hex4(settings.productId));
    file.Set(kDeviceSection, kSerialKey, Hex4(settings.serialNumber));
    file.Set(kDeviceSection, kIncreaseKey, settings.serialNumberIncrease ? "1" : "0");
    file.Set(kDeviceSection, kOrientationKey, std::to_string(settings.orientation));
    return file.Save(path);
}

} // namespace Flashdesk
