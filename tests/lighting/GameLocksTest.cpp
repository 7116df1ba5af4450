/*
 * Checks that game locks patch three bytes of a key table and are stored per profile in ConfigDB.
 */
#include "vantordriver/lighting/GameLocks.h"

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"
#include "vantordriver/store/ConfigDB.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(GameLocksTest, TableKeepsEveryByteButTheThreeLocks)
{
    std::array<uint8_t, 128> table;
    table.fill(0xAB);
    // windowsKey goes to byte 15, altTab to byte 31 and altF4 to byte 32, as 1 when locked and 0
    // when free; a free lock still overwrites its byte.
    ApplyGameLocks(table, { .windowsKey = true, .altTab = false, .altF4 = true });
    for (size_t i = 0; i < table.size(); ++i) {
        const uint8_t expected = i == 15 ? 1 : i == 31 ? 0 : i == 32 ? 1 : 0xAB;
        EXPECT_EQ(table[i], expected) << "byte " << i;
    }
}

TEST(GameLocksTest, StoredPerProfileAndOnlyOneMeansLocked)
{
    TestSupport::TempDir data;
    // The store opens under the data path and needs its db directory to exist first.
    ASSERT_TRUE(Platform::MakeDirectoryPath(data / "db"));
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(data.Path(), "VantorQT70"));

    // A profile with nothing stored reads as all locks free.
    EXPECT_EQ(LoadGameLocks(store, 2), GameLocks {});
    ASSERT_TRUE(StoreGameLock(store, 2, GameLock::AltTab, true));
    EXPECT_EQ(LoadGameLocks(store, 2), (GameLocks { .altTab = true }));
    EXPECT_EQ(LoadGameLocks(store, 1), GameLocks {}) << "other profiles keep theirs";

    ASSERT_TRUE(store.SetConfig(2, "disable_win", "yes"));
    // Any stored text other than "1", such as "yes", reads as unlocked.
    EXPECT_FALSE(LoadGameLocks(store, 2).windowsKey) << "only \"1\" locks";
    ASSERT_TRUE(StoreGameLock(store, 2, GameLock::AltTab, false));
    std::string value;
    ASSERT_TRUE(store.GetConfig(2, "disable_alttab", value));
    EXPECT_EQ(value, "0");

    store.CloseStore();
    EXPECT_EQ(LoadGameLocks(store, 2), GameLocks {}) << "a closed store reads free";
}

} // namespace
