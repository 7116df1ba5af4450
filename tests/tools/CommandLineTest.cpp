// The shape of vantorctl's command line as a user meets it: where options may stand,
// what a missing value does, how demo keyboards are asked for and remember, how one of
// several keyboards is chosen, and what each command answers without a keyboard.
#include "platform/core/Files.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"
#include "tests/tools/VantorctlExpectations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using TestSupport::ProcessResult;

// Each test gets a fresh IsolatedHome. Because RunProcess hands the child this process's
// environment, every vantorctl run sees the private HOME and XDG folders.
class CommandLine : public ::testing::Test {
protected:
    static ProcessResult Run(const std::vector<std::string>& arguments) { return TestSupport::RunProcess(VANTORCTL, arguments); }

    // Every file below the private home, as paths relative to it.
    std::vector<std::string> FilesInHome() const
    {
        std::vector<std::string> files;
        // Directories are skipped, so the empty "run" folder that IsolatedHome always creates does
        // not count as a written file.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_home.Dir().Path()))
            if (!entry.is_directory())
                files.push_back(std::filesystem::relative(entry.path(), m_home.Dir().Path()).string());
        return files;
    }

    // The path where a demo keyboard of the given device type keeps its memory, for example "301"
    // gives ".../Vantor/demo/keyboards/301.memory" under the private config folder.
    std::string DemoMemory(const std::string& name) const { return m_home.Config() + "Vantor/demo/keyboards/" + name + ".memory"; }

    TestSupport::IsolatedHome m_home;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST_F(CommandLine, UsageErrorsNameTheMistake)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each case is a usage error, so exit status 2 is expected, along with exactly one "vantorctl:
    // " line on standard error containing the message.
    const Case cases[] = {
        { { "--trace", "--demo", "status" }, "--trace needs a value" },
        { { "status", "--data-dir" }, "--data-dir needs a value" },
        { { "--demo", "--device", "--json", "status" }, "--device needs a value" },
        { { "--demo", "macro", "add", "m", "--steps", "--repeat", "2" }, "--steps needs a value" },
        { { "--json=yes", "status" }, "--json takes no value" },
        { { "--demo=", "status" }, "--demo= needs device types" },
        { { "--demo=999", "status" }, "no emulated keyboards of device types '999'" },
        { { "devices", "--frobnicate" }, "devices: unknown option '--frobnicate'" },
        { { "--demo-reset", "status" }, "--demo-reset goes with --demo or VANTOR_DEMO" },
        { { "--demo", "201", "status" }, "unknown command '201' (emulated keyboards are chosen with --demo=201)" },
        { { "help", "bogus" }, "help takes one command word" },
    };
    for (const Case& c : cases) {
        const ProcessResult result = Run(c.arguments);
        EXPECT_EQ(result.exitStatus, 2) << c.message;
        ExpectOneErrorLine(result, c.message);
    }
    // Checked in the test's working directory: had "--trace" taken "--demo" as its path, a file of
    // that name could appear there.
    EXPECT_FALSE(std::filesystem::exists("--demo")) << "no file named after the next option";
}

TEST_F(CommandLine, OptionsStandAnywhereOnTheLine)
{
    // The reference output, with options first; each reordering below must print byte for byte the
    // same.
    const ProcessResult before = Run({ "--json", "--demo", "devices" });
    ASSERT_EQ(before.exitStatus, 0) << before.err;
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>> {
             { "devices", "--json", "--demo" }, { "--demo", "devices", "--json" }, { "devices", "--demo", "--json" } }) {
        const ProcessResult after = Run(arguments);
        EXPECT_EQ(after.exitStatus, 0) << after.err;
        EXPECT_EQ(after.out, before.out) << arguments.front();
    }
    // A command's own options may come before its words, with '=' or apart.
    const ProcessResult added = Run({ "--demo", "macro", "add", "--steps=down:H,up:H", "--repeat", "2", "hi", "--json" });
    ASSERT_EQ(added.exitStatus, 0) << added.err;
    // The macro added with options before its name must come back with the name "hi" and the
    // repeat count 2.
    const ProcessResult shown = Run({ "macro", "show", "1", "--demo" });
    EXPECT_TRUE(Contains(shown.out, "name: hi")) << shown.out;
    EXPECT_TRUE(Contains(shown.out, "repeat: 2")) << shown.out;
    // After "--" a word is never an option.
    const ProcessResult dashed = Run({ "--demo", "userlight", "add", "--", "--json" });
    ASSERT_EQ(dashed.exitStatus, 0) << dashed.err;
    // "--json" after "--" became the user light's name instead of switching on JSON output, so the
    // list shows it.
    EXPECT_TRUE(Contains(Run({ "--demo", "userlight", "list" }).out, "--json"));
}

TEST_F(CommandLine, HelpAndBareInvocation)
{
    // With no arguments at all, only usage text on standard error and exit status 2.
    const ProcessResult bare = Run({});
    EXPECT_EQ(bare.exitStatus, 2);
    EXPECT_TRUE(bare.out.empty());
    EXPECT_TRUE(bare.err.starts_with("usage: vantorctl")) << bare.err;

    const ProcessResult help = Run({ "help" });
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(Contains(help.out, "--device ID")) << help.out;
    // "--help" must print exactly what "help" prints.
    EXPECT_EQ(Run({ "--help" }).out, help.out);
    // Three spellings of asking for one command's help, all expected to print that command's
    // usage.
    for (const std::vector<std::string>& arguments :
        std::vector<std::vector<std::string>> { { "help", "userlight" }, { "userlight", "--help" }, { "-h", "userlight" } }) {
        const ProcessResult command = Run(arguments);
        EXPECT_EQ(command.exitStatus, 0) << arguments.front();
        EXPECT_TRUE(command.out.starts_with("usage: vantorctl userlight")) << command.out;
    }
}

TEST_F(CommandLine, DemoVariableTakesWordsAndTypes)
{
    // Values meaning yes give the default keyboard, 301; a device type gives that keyboard; values
    // meaning no give none.
    const std::map<std::string, std::string> shown {
        { "1", "device_type: 301" }, { "yes", "device_type: 301" }, { "On", "device_type: 301" },
        { "201", "device_type: 201" }, { "0", "no keyboard found" }, { "off", "no keyboard found" },
    };
    for (const auto& [value, expected] : shown) {
        // Scoped to one iteration, so the variable is unset or restored before the next value is
        // tried.
        TestSupport::ScopedEnv demo("VANTOR_DEMO", value);
        const ProcessResult status = Run({ "status" });
        EXPECT_EQ(status.exitStatus, 0) << value << ": " << status.err;
        EXPECT_TRUE(Contains(status.out, expected)) << value << ": " << status.out;
    }
    // Lives to the end of the test; an unknown type is a usage error, exit status 2.
    TestSupport::ScopedEnv demo("VANTOR_DEMO", "qt80");
    const ProcessResult refused = Run({ "status" });
    EXPECT_EQ(refused.exitStatus, 2);
    ExpectOneErrorLine(refused, "no emulated keyboards of device types 'qt80'");
}

TEST_F(CommandLine, DemoKeyboardsRememberBetweenRunsUntilReset)
{
    // The first run writes the demo keyboard's memory into the private config folder, which the
    // next run reads back.
    ASSERT_EQ(Run({ "--demo", "profile", "3" }).exitStatus, 0);
    // The H70 reports its active profile itself: the next run finds profile 3 on it.
    EXPECT_TRUE(Contains(Run({ "--demo", "status" }).out, "profile: 3"));
    EXPECT_TRUE(Platform::PathExists(DemoMemory("301")));

    // "--demo-reset" discards that memory, so the keyboard starts again on profile 1.
    const ProcessResult fresh = Run({ "--demo", "--demo-reset", "status" });
    ASSERT_EQ(fresh.exitStatus, 0) << fresh.err;
    EXPECT_TRUE(Contains(fresh.out, "profile: 1")) << "a keyboard from the factory is on profile A: " << fresh.out;

    // A memory that cannot be read leaves a keyboard as from the factory, not a failed run.
    ASSERT_TRUE(Platform::WriteFileAtomically(DemoMemory("301"), "config zz\n"));
    // The memory was replaced with text that cannot be read; the run must still exit 0, on profile
    // 1.
    const ProcessResult damaged = Run({ "--demo", "status" });
    EXPECT_EQ(damaged.exitStatus, 0) << damaged.err;
    EXPECT_TRUE(Contains(damaged.out, "profile: 1")) << damaged.out;
}

TEST_F(CommandLine, DeviceChoosesOneOfSeveralKeyboards)
{
    // Two demo keyboards are attached for every run in this test; the lambda puts this option in
    // front of each command.
    const std::vector<std::string> two { "--demo=301,201" };
    auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), two.begin(), two.end());
        return Run(arguments);
    };
    const ProcessResult devices = run({ "devices" });
    ASSERT_EQ(devices.exitStatus, 0) << devices.err;
    EXPECT_TRUE(Contains(devices.out, "HOLM H70") && Contains(devices.out, "VANTOR QT80")) << devices.out;

    // Without --device, a command needing one keyboard is a usage error listing the choices; only
    // the start of that list, the H70's entry, is checked.
    const ProcessResult ambiguous = run({ "status" });
    EXPECT_EQ(ambiguous.exitStatus, 2);
    ExpectOneErrorLine(ambiguous, "2 keyboards are attached; choose one with --device: 301 HOLM H70 258a:010c hid#");

    // The same keyboard can be named by device type, by vendor and product in hex with or without
    // "0x" and in either case, or by its full hid path.
    const std::map<std::string, std::string> chosen {
        { "201", "device_type: 201" }, { "258a:010c", "device_type: 301" }, { "0x258A:0x201", "device_type: 201" },
        { "hid#vid_258a&pid_010c&mi_01#vhid2", "device_type: 301" },
    };
    for (const auto& [id, expected] : chosen) {
        const ProcessResult status = run({ "status", "--device", id });
        EXPECT_EQ(status.exitStatus, 0) << id << ": " << status.err;
        EXPECT_TRUE(Contains(status.out, expected)) << id << ": " << status.out;
    }
    // Naming a keyboard that is not attached exits with 1 instead of the usage status 2.
    const ProcessResult absent = run({ "--device", "102", "status" });
    EXPECT_EQ(absent.exitStatus, 1);
    ExpectOneErrorLine(absent, "no attached keyboard is '102' (attached: 301 HOLM H70");
}

TEST_F(CommandLine, WithoutKeyboardNothingIsNamedAndNothingIsWritten)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    };
    // For status 0 the whole standard output is compared; for status 1 the out field is unused,
    // and the run must instead print the single "connect the device" line.
    const Case cases[] = {
        { { "status" }, 0, "connected: no\nno keyboard found\n" },
        { { "--json", "status" }, 0, "{\"connected\":false,\"message\":\"no keyboard found\"}\n" },
        { { "devices" }, 0, "no keyboard found\n" },
        { { "--json", "devices" }, 0, "{\"devices\":[]}\n" },
        { { "profile" }, 1, "" },
        { { "light", "list" }, 1, "" },
        { { "light", "Rotating windmill" }, 1, "" },
        { { "locks" }, 1, "" },
        { { "key", "list" }, 1, "" },
        { { "userlight", "list" }, 1, "" },
    };
    for (const Case& c : cases) {
        // Every case runs with the same --lang value, so the compared texts do not depend on the
        // test machine.
        std::vector<std::string> arguments { "--lang", "1033" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.arguments.front();
        if (c.status == 0)
            EXPECT_EQ(result.out, c.out) << c.arguments.front();
        else
            ExpectOneErrorLine(result, "Please connect the device!");
    }
    // None of these runs may leave any file in the private home, directories aside.
    EXPECT_EQ(FilesInHome(), std::vector<std::string>()) << "no settings, no store";

    // The debug log says once per operation that the store is closed.
    TestSupport::ScopedEnv debug("VANTOR_DEBUG", "1");
    // With the debug variable set, the run writes its log to standard error.
    const ProcessResult logged = Run({ "status" });
    std::map<std::string, int> lines;
    // Splits standard error at each newline and counts identical lines, so a message repeated in a
    // loop shows up as a high count.
    for (size_t at = 0, end; at < logged.err.size(); at = end + 1) {
        end = logged.err.find('\n', at);
        ++lines[logged.err.substr(at, end - at)];
    }
    for (const auto& [line, count] : lines)
        EXPECT_LE(count, 10) << line;
}

TEST_F(CommandLine, MessagesSayWhatIsWrongAndWhatToDo)
{
    ASSERT_TRUE(Platform::MakeDirectoryPath(m_home.Config() + "Vantor"));
    // A private model list with two entries: the QT80 entry must draw a warning naming it, the
    // QT70 entry no message at all, and devices must still exit 0.
    ASSERT_TRUE(Platform::WriteFileAtomically(m_home.Config() + "Vantor/Models.ini",
        "[Models]\nVANTOR QT80=201,258A\nVANTOR QT70=101,258A,00C3,mi_01\n"));
    const ProcessResult models = Run({ "devices" });
    EXPECT_EQ(models.exitStatus, 0);
    EXPECT_TRUE(Contains(models.err, "vantorctl: ignoring model \"VANTOR QT80\"")) << models.err;
    EXPECT_FALSE(Contains(models.err, "QT70")) << models.err;

    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // A folder under the private home that is never created.
    const std::string missing = m_home.Dir() / "Lights";
    // Each message must say both what is wrong and what the user can do; three are runtime
    // failures (status 1), the modifier case a usage error (status 2).
    const Case cases[] = {
        { { "userlight", "export", "1", missing }, 1, "there is no folder " + missing + "; create it first" },
        { { "userlight", "import", missing + "/Sunset.xml" }, 1, "there is no file " + missing + "/Sunset.xml" },
        { { "userlight", "import", m_home.Dir().Path() }, 1, "is a folder; name an exchange file" },
        { { "key", "set", "0x04", "keys:Ctrl+Shift+C" }, 2, "'Ctrl+Shift+C' has more modifiers than the keyboard takes" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments { "--demo" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.message;
        ExpectOneErrorLine(result, c.message);
    }
}

TEST_F(CommandLine, ResetReportsWhatItResetAndWhatItKept)
{
    // A game lock is set first, so the reset below can be seen to keep it.
    ASSERT_EQ(Run({ "--demo", "locks", "win=1" }).exitStatus, 0);
    // --lang makes the "Reset Successful!" text comparable; the reset reports the profiles and
    // light mode it reset and lists what it kept.
    const ProcessResult reset = Run({ "--demo", "--lang", "1033", "reset" });
    ASSERT_EQ(reset.exitStatus, 0) << reset.err;
    EXPECT_TRUE(Contains(reset.out, "Reset Successful!")) << reset.out;
    EXPECT_TRUE(Contains(reset.out, "profiles: 1-5\nlight_mode: 11\n")) << reset.out;
    EXPECT_TRUE(Contains(reset.out, "kept: game locks, user lights, music settings")) << reset.out;
    // The lock set before the reset still reads "yes" afterwards.
    EXPECT_TRUE(Contains(Run({ "--demo", "locks" }).out, "win: yes")) << "the locks are kept";
}
