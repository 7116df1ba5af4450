// How the configurator ends on its own: the real program on the virtual X server,
// started from a program folder of the test's making so that its firmware folder holds
// an updater stand-in.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include "platform/core/Files.h"
#include "vantordriver/store/ConfigDB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kUpdaterName = "QT70-2.0-QF520-20230518";

// The build's program folder with the program itself copied (it finds its folder from
// its own file) and everything else linked, except the firmware folder, which holds a
// stand-in for the updater that leaves a marker when started.
std::string ProgramFolderWithUpdaterStandIn(const fs::path& folder, const std::string& marker)
{
    const fs::path program(VANTOR_DRIVER_PROGRAM);
    fs::create_directories(folder / "firmware");
    for (const fs::directory_entry& entry : fs::directory_iterator(program.parent_path())) {
        const fs::path name = entry.path().filename();
        if (name != program.filename() && name != "firmware")
            fs::create_symlink(entry.path(), folder / name);
    }
    fs::copy_file(program, folder / program.filename());
    const std::string updater = folder / "firmware" / kUpdaterName;
    EXPECT_TRUE(Platform::WriteFileAtomically(updater, "#!/bin/sh\ntouch '" + marker + "'\n"));
    EXPECT_EQ(::chmod(updater.c_str(), 0755), 0);
    return folder / program.filename();
}

} // namespace

// A keyboard whose firmware is older than 9.00 gets the updater: it is started and
// the configurator ends at once with status 0, its store left whole.
TEST(ProgramEndWindowTest, OldKeyboardFirmwareStartsTheUpdaterAndEndsTheProgramCleanly)
{
    TestSupport::IsolatedHome home;
    const std::string marker = home.Dir() / "updater-started";
    const std::string data = home.Dir() / "data/";
    const std::string program = ProgramFolderWithUpdaterStandIn(home.Dir() / "program", marker);

    TestSupport::ChildProcess driver(program, { "--demo=201", "--data-dir", data, "--lang", "1033" },
        TestSupport::ChildProcess::EnvironmentWith({ "VANTOR_DEMO_RELEASE=0100" }));
    EXPECT_EQ(driver.WaitForExit(std::chrono::seconds(30)), 0);
    EXPECT_TRUE(Platform::PathExists(marker)) << "the updater was started";

    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(data, "VantorQT80"));
    std::string mode;
    store.GetConfig(1, "lightmode", mode);
    EXPECT_FALSE(mode.empty()) << "the first start's profile rows are stored";
}
