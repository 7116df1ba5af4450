/*
 * Checks the autostart entry in the user's config folder. Set writes it, Query reads the program
 * back and Remove deletes it, each inside an IsolatedHome so the real config folder is untouched.
 */
#include "platform/core/Autostart.h"

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Autostart, EntryRoundTripsProgramsWithAwkwardPaths)
{
    TestSupport::IsolatedHome home;
    // Each program overwrites the same entry, so the file read below holds only the last path.
    for (const std::string program : {
             "/opt/vantor/VantorDriver",
             "/home/me/My Programs/Vantor/VantorDriver",
             "/tmp/a\"b`c$d\\e%f/VantorDriver",
         }) {
        ASSERT_TRUE(Autostart::Set("Vantor", program));
        EXPECT_EQ(Autostart::Query("Vantor"), program);
    }
    const auto entry = ReadWholeFile(Autostart::EntryPath("Vantor"));
    ASSERT_TRUE(entry);
    // In the entry, the path sits in double quotes, the quote, backtick, dollar and backslash
    // carry backslash escapes, and the percent is doubled.
    EXPECT_NE(entry->find("Exec=\"/tmp/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e%%f/VantorDriver\"\n"), std::string::npos) << *entry;
    EXPECT_EQ(Autostart::EntryPath("Vantor"), home.Config() + "autostart/Vantor.desktop");
}

TEST(Autostart, OnOffOnLeavesOneEntry)
{
    TestSupport::IsolatedHome home;
    EXPECT_EQ(Autostart::Query("Vantor"), std::nullopt);
    EXPECT_TRUE(Autostart::Remove("Vantor")) << "removing a missing entry is not a failure";
    ASSERT_TRUE(Autostart::Set("Vantor", "/opt/v/VantorDriver"));
    ASSERT_TRUE(Autostart::Remove("Vantor"));
    EXPECT_EQ(Autostart::Query("Vantor"), std::nullopt);
    ASSERT_TRUE(Autostart::Set("Vantor", "/opt/v/VantorDriver"));
    ASSERT_TRUE(Autostart::Set("Vantor", "/opt/v/VantorDriver"));
    EXPECT_EQ(Autostart::Query("Vantor"), "/opt/v/VantorDriver");
    EXPECT_FALSE(Autostart::Set("../Vantor", "/x"));
}
