/*
 * Tests where the program finds its folders: the folder of the running test binary, the XDG
 * config, documents and desktop folders, and a runtime folder that must be private.
 */
#include "platform/core/KnownFolders.h"

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;
using TestSupport::IsolatedHome;

TEST(KnownFolders, ApplicationFolderHoldsTheRunningProgram)
{
    const std::string folder = ApplicationFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder ends with a separator and holds the executable named platform_core_tests.
    EXPECT_EQ(::access((folder + "platform_core_tests").c_str(), X_OK), 0) << folder;
}

TEST(KnownFolders, UserDirsAreReadFromTheConfigFile)
{
    IsolatedHome home;
    const std::string base = home.Dir().Path();
    EXPECT_EQ(ConfigFolder(), home.Config());
    EXPECT_EQ(DocumentsFolder(), base + "Documents/");
    EXPECT_EQ(DesktopFolder(), base + "Desktop/");

    ASSERT_TRUE(MakeDirectoryPath(home.Config()));
    ASSERT_TRUE(WriteFileAtomically(home.Config() + "user-dirs.dirs",
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/\"\n" // disabled: falls back
        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
    // A desktop value of $HOME/ alone leaves the desktop at its default, while the documents entry
    // is used with $HOME expanded and a slash appended.
    EXPECT_EQ(DocumentsFolder(), base + "Dokumente/");
    EXPECT_EQ(DesktopFolder(), base + "Desktop/");

    ASSERT_TRUE(WriteFileAtomically(home.Config() + "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n"));
    // An absolute path is taken as it stands, plus the trailing slash.
    EXPECT_EQ(DocumentsFolder(), "/srv/docs/");
}

TEST(KnownFolders, RuntimeFolderMustBePrivate)
{
    IsolatedHome home;
    EXPECT_EQ(RuntimeFolder(), home.Dir() / "run/");
    ::chmod((home.Dir() / "run").c_str(), 0755);
    const std::string fallback = RuntimeFolder();
    EXPECT_NE(fallback, home.Dir() / "run/") << "a folder others can read is not used for locks";
}
