/*
 * Sends a profile's game locks to an H70 by reading its configuration table through the device
 * library, changing the lock bytes and writing the whole table back. The keyboard's other bytes
 * therefore keep their own values.
 */
#include "vantordriver/lighting/GameLockOperations.h"

#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/device/DeviceTypes.h"

#include "platform/core/Log.h"

#include <array>

DeviceOpStatus PushGameLocks(const KeyboardLink& link, const GameLocks& locks)
{
    if (link.deviceType != DeviceType::kH70)
        return DeviceOpStatus::NotApplicable;
    if (!link.library.IsReady())
        return DeviceOpStatus::NoKeyboard;
    std::array<uint8_t, LibraryContext::kConfigTableSize> table {};
    if (link.library.ReadCfg(table) != LibraryContext::kCallDone) {
        Platform::Log(Platform::LogLevel::Warning, "lighting", "game locks not sent: the configuration table could not be read");
        // Returning here keeps the zeroed table from being written over the keyboard's
        // configuration.
        return DeviceOpStatus::Failed;
    }
    ApplyGameLocks(table, locks);
    return link.library.WriteCfg(table) == LibraryContext::kCallDone ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}
