/*
 * Maps the three game locks between the per-profile text values in the store, the GameLocks flags
 * and the H70 configuration-table bytes. KeyOf indexes kLockKeys by the enum's value, so the key
 * list must stay in GameLock order.
 */
#include "vantordriver/lighting/GameLocks.h"

#include "vantordriver/store/ConfigDB.h"

#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> kLockKeys { "disable_win", "disable_alttab", "disable_altf4" };

std::string_view KeyOf(GameLock lock) { return kLockKeys[static_cast<size_t>(lock)]; }

bool IsLocked(ConfigDB& store, int profile, GameLock lock)
{
    std::string value;
    // Anything but exactly "1", such as "0", "true" or an empty value, reads as unlocked.
    return store.GetConfig(profile, KeyOf(lock), value) && value == "1";
}

} // namespace

bool& GameLocks::operator[](GameLock lock)
{
    // AltF4, and any value outside the three names, ends at altF4.
    switch (lock) {
    case GameLock::WindowsKey:
        return windowsKey;
    case GameLock::AltTab:
        return altTab;
    case GameLock::AltF4:
        break;
    }
    return altF4;
}

GameLocks LoadGameLocks(ConfigDB& store, int profile)
{
    return { IsLocked(store, profile, GameLock::WindowsKey), IsLocked(store, profile, GameLock::AltTab),
        IsLocked(store, profile, GameLock::AltF4) };
}

bool StoreGameLock(ConfigDB& store, int profile, GameLock lock, bool locked)
{
    return store.SetConfig(profile, KeyOf(lock), locked ? "1" : "0");
}

void ApplyGameLocks(std::span<uint8_t, 128> table, const GameLocks& locks)
{
    table[kWindowsKeyLockByte] = locks.windowsKey ? 1 : 0;
    table[kAltTabLockByte] = locks.altTab ? 1 : 0;
    table[kAltF4LockByte] = locks.altF4 ? 1 : 0;
}
