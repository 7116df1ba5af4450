/*
 * Tests SettingsKey, a named store of string values kept as an ini file under the user's config
 * folder. A key must be created before it can be opened. Values are set, queried, listed and
 * deleted by name, and several handles to one key see each other's writes through the file. The
 * tests also cover the value size limit, refused names, a subfolder that keeps keys apart, and
 * settings or lock files replaced by symlinks, devices or FIFOs.
 */
#include "platform/core/SettingsStore.h"

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <thread>

using namespace Platform;

class SettingsStoreTest : public ::testing::Test {
protected:
    // Each test gets its own home, so keys created here never reach the user's real config folder.
    TestSupport::IsolatedHome m_home;
};

TEST_F(SettingsStoreTest, OpenFailsUntilTheKeyIsCreated)
{
    SettingsKey key;
    EXPECT_EQ(SettingsKey::Open("Vantor", key), SettingsResult::NotFound);
    std::string value = "stale";
    // A failed query clears the output rather than leaving its earlier contents.
    EXPECT_EQ(key.Query("LCID", value), SettingsResult::NotFound);
    EXPECT_EQ(value, "");
    EXPECT_EQ(key.Set("LCID", "1033"), SettingsResult::NotFound) << "a key that was never opened takes no values";

    ASSERT_EQ(SettingsKey::Create("Vantor", key), SettingsResult::Ok);
    EXPECT_EQ(key.FilePath(), m_home.Config() + "Vantor/Vantor.ini");
    EXPECT_EQ(SettingsKey::Open("Vantor", key), SettingsResult::Ok);
    EXPECT_EQ(key.Query("LCID", value), SettingsResult::NotFound);
}

TEST_F(SettingsStoreTest, ValuesPersistAcrossOpensAndDelete)
{
    SettingsKey key;
    ASSERT_EQ(SettingsKey::Create("Vantor", key), SettingsResult::Ok);
    const std::pair<std::string, std::string> values[] = {
        { "LCID", "2052" },
        { "DevType", "301" },
        { "", "default value" },
        { "Multi line", "a\nb\\c\r=d" },
        { "Chinese", "\xE7\x81\xAF" },
    };
    for (const auto& [name, value] : values)
        ASSERT_EQ(key.Set(name, value), SettingsResult::Ok) << name;
    // Setting LCID again replaces the earlier 2052, so the reopened key must read 1033 for it.
    ASSERT_EQ(key.Set("LCID", "1033"), SettingsResult::Ok);

    SettingsKey reopened;
    ASSERT_EQ(SettingsKey::Open("Vantor", reopened), SettingsResult::Ok);
    std::string read;
    for (const auto& [name, value] : values) {
        ASSERT_EQ(reopened.Query(name, read), SettingsResult::Ok) << name;
        EXPECT_EQ(read, name == "LCID" ? "1033" : value);
    }

    std::vector<std::pair<std::string, std::string>> all;
    ASSERT_EQ(reopened.Values(all), SettingsResult::Ok);
    ASSERT_EQ(all.size(), std::size(values));
    // Values lists each name once, with the replaced LCID not counted twice, and the empty name
    // comes first.
    EXPECT_EQ(all.front(), (std::pair<std::string, std::string> { "", "default value" }));

    EXPECT_EQ(reopened.Delete("DevType"), SettingsResult::Ok);
    EXPECT_EQ(reopened.Delete("DevType"), SettingsResult::NotFound);
    EXPECT_EQ(key.Query("DevType", read), SettingsResult::NotFound);
    EXPECT_EQ(key.Query("LCID", read), SettingsResult::Ok);
}

TEST_F(SettingsStoreTest, ValueLimitsAndBadNames)
{
    SettingsKey key;
    ASSERT_EQ(SettingsKey::Create("Vantor", key), SettingsResult::Ok);
    // 126 UTF-16 units plus the terminating zero are 254 bytes: the longest value that
    // fits a 255-byte buffer.
    ASSERT_EQ(key.Set("fits", std::string(126, '7')), SettingsResult::Ok);
    // A value too long for the default buffer is still stored. Only the default-size query fails,
    // with MoreData and an empty result, while a 1024-byte buffer reads it.
    ASSERT_EQ(key.Set("too long", std::string(127, '7')), SettingsResult::Ok);
    std::string value;
    EXPECT_EQ(key.Query("fits", value), SettingsResult::Ok);
    EXPECT_EQ(value.size(), 126u);
    EXPECT_EQ(key.Query("too long", value), SettingsResult::MoreData);
    EXPECT_EQ(value, "");
    EXPECT_EQ(key.Query("too long", value, 1024), SettingsResult::Ok);

    // Names with an equals sign, line break, opening bracket or at sign are refused, as are key
    // names that leave the folder, nest, are empty or start with a dot.
    for (const char* name : { "a=b", "line\nbreak", "[section", "@" })
        EXPECT_EQ(key.Set(name, "x"), SettingsResult::InvalidName) << name;
    for (const char* keyName : { "../escape", "a/b", "", ".hidden" })
        EXPECT_EQ(SettingsKey::Create(keyName, key), SettingsResult::InvalidName) << keyName;
}

TEST_F(SettingsStoreTest, ConcurrentWritersLoseNothing)
{
    SettingsKey key;
    ASSERT_EQ(SettingsKey::Create("Vantor", key), SettingsResult::Ok);
    // Each thread opens its own handle and writes 30 distinct names; all 60 must be readable
    // afterwards, so neither writer's update may drop the other's values.
    auto writeMany = [](char prefix) {
        SettingsKey own;
        ASSERT_EQ(SettingsKey::Open("Vantor", own), SettingsResult::Ok);
        for (int i = 0; i < 30; ++i)
            ASSERT_EQ(own.Set(std::string(1, prefix) + std::to_string(i), std::to_string(i)), SettingsResult::Ok);
    };
    std::thread first(writeMany, 'a');
    std::thread second(writeMany, 'b');
    first.join();
    second.join();

    std::string value;
    for (char prefix : { 'a', 'b' })
        for (int i = 0; i < 30; ++i) {
            ASSERT_EQ(key.Query(std::string(1, prefix) + std::to_string(i), value), SettingsResult::Ok);
            EXPECT_EQ(value, std::to_string(i));
        }
}

TEST_F(SettingsStoreTest, RemoveDeletesTheWholeKey)
{
    SettingsKey key;
    ASSERT_EQ(SettingsKey::Create("Vantor", key), SettingsResult::Ok);
    EXPECT_EQ(SettingsKey::Remove("Vantor"), SettingsResult::Ok);
    EXPECT_EQ(SettingsKey::Open("Vantor", key), SettingsResult::NotFound);
    EXPECT_EQ(SettingsKey::Remove("Vantor"), SettingsResult::NotFound);
}

TEST_F(SettingsStoreTest, ASubfolderKeepsKeysApart)
{
    SettingsKey own, demo;
    ASSERT_EQ(SettingsKey::Create("Vantor", own), SettingsResult::Ok);
    ASSERT_EQ(own.Set("DevType", "201"), SettingsResult::Ok);
    // UseSubfolder is a static call that affects every key, so it is reset to empty before the
    // user's own key is reopened.
    SettingsKey::UseSubfolder("demo");
    EXPECT_EQ(SettingsKey::Folder(), m_home.Config() + "Vantor/demo/");
    EXPECT_EQ(SettingsKey::Open("Vantor", demo), SettingsResult::NotFound);
    ASSERT_EQ(SettingsKey::Create("Vantor", demo), SettingsResult::Ok);
    ASSERT_EQ(demo.Set("DevType", "301"), SettingsResult::Ok);
    SettingsKey::UseSubfolder("");
    std::string value;
    ASSERT_EQ(SettingsKey::Open("Vantor", own), SettingsResult::Ok);
    ASSERT_EQ(own.Query("DevType", value), SettingsResult::Ok);
    EXPECT_EQ(value, "201") << "the user's own settings are untouched";
}

TEST_F(SettingsStoreTest, HostileFilesInPlaceOfAKeyAreRefusedNotFollowed)
{
    SettingsKey key;
    ASSERT_EQ(SettingsKey::Create("Vantor", key), SettingsResult::Ok);
    ASSERT_EQ(key.Set("LCID", "1033"), SettingsResult::Ok);
    const std::string file = SettingsKey::Folder() + "Vantor.ini";

    // A lock file that is a symlink would create the file it points to.
    const std::string outside = m_home.Dir() / "outside";
    std::filesystem::remove(file + ".lock");
    // With the lock file a symlink to a missing path, Set must fail without creating that path.
    std::filesystem::create_symlink(outside, file + ".lock");
    EXPECT_EQ(key.Set("LCID", "2052"), SettingsResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(outside));
    std::filesystem::remove(file + ".lock");

    // Neither a device nor a FIFO is read: the value is simply not there.
    std::filesystem::remove(file);
    // The settings file is replaced first by a symlink to an endless device and then by a FIFO
    // that would block; both count as not found.
    std::filesystem::create_symlink("/dev/zero", file);
    std::string value = "stale";
    EXPECT_EQ(key.Query("LCID", value), SettingsResult::NotFound);
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(key.Query("LCID", value), SettingsResult::NotFound);
    std::vector<std::pair<std::string, std::string>> values;
    EXPECT_EQ(key.Values(values), SettingsResult::NotFound);
}
