#pragma once

#include <array>
#include <cstdint>
#include <span>

class ConfigDB;

// The three game locks of a profile: stored as "1" (locked) or "0" under
// "disable_win", "disable_alttab" and "disable_altf4", and carried in bytes 15, 31 and
// 32 of the H70's configuration table.
enum class GameLock { WindowsKey, AltTab, AltF4 };

struct GameLocks {
    bool windowsKey = false;
    bool altTab = false;
    bool altF4 = false;

    bool operator==(const GameLocks&) const = default;
    bool& operator[](GameLock lock);
};

// On exactly when the stored value is "1"; a missing row or closed store reads free.
GameLocks LoadGameLocks(ConfigDB& store, int profile);
// Stores one switch as "1" or "0".
bool StoreGameLock(ConfigDB& store, int profile, GameLock lock, bool locked);

inline constexpr size_t kWindowsKeyLockByte = 15;
inline constexpr size_t kAltTabLockByte = 31;
inline constexpr size_t kAltF4LockByte = 32;
// Sets the three lock bytes of a configuration table read from the keyboard and leaves
// every other byte as it came.
void ApplyGameLocks(std::span<uint8_t, 128> table, const GameLocks& locks);
