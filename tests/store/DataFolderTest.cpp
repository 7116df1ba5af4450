/*
 * Checks the data folder setting: by default it is "Vantor Files/" under the Documents folder of
 * the home that IsolatedHome gives, a folder that is set replaces it and gains a trailing
 * separator, an empty setting brings the default back, and CreateStoreFolder makes the "db"
 * subfolder inside whichever folder is current.
 */
#include "vantordriver/store/DataFolder.h"

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using TestSupport::IsolatedHome;
using TestSupport::TempDir;

TEST(DataFolder, DefaultsToVantorFilesUnderDocumentsAndCanBeReplaced)
{
    IsolatedHome home;
    const std::string documents = home.Dir() / "Documents/";
    EXPECT_EQ(DataFolder(), documents + "Vantor Files/");
    ASSERT_TRUE(CreateStoreFolder());
    EXPECT_TRUE(Platform::IsDirectory(documents + "Vantor Files/db"));

    TempDir other;
    SetDataFolder(other / "data");
    EXPECT_EQ(DataFolder(), other / "data/") << "the folder always ends with a separator";
    ASSERT_TRUE(CreateStoreFolder());
    EXPECT_TRUE(Platform::IsDirectory(other / "data/db"));

    // An empty string clears the override rather than naming a folder.
    SetDataFolder("");
    EXPECT_EQ(DataFolder(), documents + "Vantor Files/");
}

TEST(DataFolder, CreateStoreFolderFailsWhenAFileIsInTheWay)
{
    TempDir dir;
    // A plain file at the data folder path makes creating "db" beneath it fail; the setting is
    // cleared at the end so later tests get the default again.
    ASSERT_TRUE(Platform::WriteFileAtomically(dir / "data", "not a folder"));
    SetDataFolder(dir / "data");
    EXPECT_FALSE(CreateStoreFolder());
    SetDataFolder("");
}

TEST(DataFolder, StoreFilePathNamesTheModelsFile)
{
    EXPECT_EQ(StoreFilePath("/home/u/Documents/Vantor Files/", "VantorQT70"),
        "/home/u/Documents/Vantor Files/db/VantorQT70_datav2.db");
    // "/data" has no trailing separator yet the result does, so StoreFilePath adds one itself.
    EXPECT_EQ(StoreFilePath("/data", "VantorQT60E"), "/data/db/VantorQT60E_datav2.db");
}
