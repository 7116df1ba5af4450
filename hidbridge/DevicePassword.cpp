/*
 * Supplies the six-byte device password, reading the settings store again on every call, and
 * builds descriptors from it through Encode.
 */
#include "hidbridge/DevicePassword.h"

#include "hidbridge/Descriptor.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"

namespace HidBridgeDescriptor {

std::array<uint8_t, 6> ConfiguredDevicePassword()
{
    Platform::SettingsKey key;
    std::string text;
    if (Platform::SettingsKey::Open(kPasswordSettingKey, key) != Platform::SettingsResult::Ok
        || key.Query(kPasswordSettingValue, text) != Platform::SettingsResult::Ok)
        return kBuiltInDevicePassword;
    std::array<uint8_t, 6> password {};
    // A missing key or value falls back silently to the built-in password; only a value that is
    // present but malformed gets a log line.
    if (!ParsePassword(text, password)) {
        Platform::Log(Platform::LogLevel::Warning, "device", "setting %s is not 12 hex digits; using the built-in password",
            kPasswordSettingValue);
        return kBuiltInDevicePassword;
    }
    return password;
}

std::string DescriptorFor(uint16_t vendorId, uint16_t productId)
{
    return Encode({ vendorId, productId, ConfiguredDevicePassword() });
}

} // namespace HidBridgeDescriptor
