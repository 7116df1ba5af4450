/*
 * Runs the vantorctl tool as a child process and checks its exit statuses, its one-line error
 * messages, its text and JSON output, and the HID set-feature reports it records in a trace file.
 * The fixture gives each test an isolated home, points the tool's data folder and trace into it,
 * and by default attaches the emulated keyboard of type 301 through --demo=301. After a run,
 * SentFeatures parses the trace so a test can take the newest report of one kind and check single
 * bytes in it. Exit status 2 marks a usage error and 1 marks a command that could not be carried
 * out.
 */
#include "tests/support/HidTrace.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using TestSupport::ProcessResult;

// vantorctl itself, run on a private home and data folder with an emulated H70.
class Vantorctl : public ::testing::Test {
protected:
    // With demo false no --demo=301 is added, so no emulated keyboard is attached unless the test
    // passes its own --demo, and commands that need the keyboard fail.
    ProcessResult Run(std::vector<std::string> arguments, bool demo = true)
    {
        // The trace goes to TracePath so that SentFeatures reads what this fixture's runs wrote,
        // and the store lands under the home's data folder.
        std::vector<std::string> all { "--data-dir", m_home.Dir() / "data", "--trace", TracePath() };
        if (demo)
            all.insert(all.begin(), "--demo=301");
        all.insert(all.end(), arguments.begin(), arguments.end());
        return TestSupport::RunProcess(VANTORCTL, all);
    }

    std::string TracePath() const { return m_home.Dir() / "trace.txt"; }

    // The set-feature reports of the run, as the trace recorded them.
    std::vector<std::vector<uint8_t>> SentFeatures() const
    {
        std::vector<std::vector<uint8_t>> reports;
        std::ifstream trace(TracePath());
        // Each line is split on whitespace into a time, a direction and a name, and then hex
        // bytes; for example "7 set-feature x 06 04 ff" gives the report {0x06, 0x04, 0xff}. A
        // line with fewer fields leaves direction empty and is skipped.
        for (std::string line; std::getline(trace, line);) {
            std::istringstream fields(line);
            std::string ms, direction, name;
            fields >> ms >> direction >> name;
            if (direction != "set-feature")
                continue;
            std::vector<uint8_t> bytes;
            for (std::string hex; fields >> hex;)
                bytes.push_back(static_cast<uint8_t>(std::stoul(hex, nullptr, 16)));
            reports.push_back(bytes);
        }
        return reports;
    }

    // Gives the private folders behind Dir and Config, used both for the tool's paths and for
    // checking which files a run created.
    TestSupport::IsolatedHome m_home;
};

// One clear line on standard error, nothing on standard output.
void ExpectOneErrorLine(const ProcessResult& result, const std::string& containing)
{
    EXPECT_TRUE(result.out.empty()) << result.out;
    // Counting newlines makes both a message without its final newline and a message on two lines
    // fail.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // rfind from position 0 matches only at the start, so this checks that the message begins with
    // the tool's name.
    EXPECT_EQ(result.err.rfind("vantorctl: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(containing), std::string::npos) << result.err;
}

} // namespace

// These runs bypass Run, so no data folder, trace or keyboard is given; every case must still be
// rejected with status 2 before any device or store is touched.
TEST_F(Vantorctl, UsageErrorsExitWithTwo)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        { { "bogus" }, "unknown command 'bogus'" },
        { { "--lang", "1031", "status" }, "--lang takes 1033" },
        { { "--frobnicate" }, "unknown option '--frobnicate'" },
        { { "key", "dance" }, "usage: vantorctl key" },
        { { "descriptor", "--vid" }, "--vid needs a value" },
        { { "descriptor", "--vid", "258a" }, "needs --vid, --pid and --password" },
        { { "descriptor", "--vid", "xyz", "--pid", "1", "--password", "000000000000" }, "--vid takes" },
    };
    for (const auto& [arguments, message] : cases) {
        const ProcessResult result = TestSupport::RunProcess(VANTORCTL, arguments);
        // The first argument labels the failing case.
        EXPECT_EQ(result.exitStatus, 2) << arguments.front();
        ExpectOneErrorLine(result, message);
    }
    // An unknown demo keyboard type is a usage error too; its message is not checked.
    EXPECT_EQ(TestSupport::RunProcess(VANTORCTL, { "--demo=999", "devices" }).exitStatus, 2);
}

TEST_F(Vantorctl, HelpAndVersion)
{
    const ProcessResult help = TestSupport::RunProcess(VANTORCTL, { "--help" });
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("descriptor --vid HEX"), std::string::npos);
    const ProcessResult commandHelp = TestSupport::RunProcess(VANTORCTL, { "macro", "--help" });
    EXPECT_EQ(commandHelp.exitStatus, 0);
    EXPECT_NE(commandHelp.out.find("show ID"), std::string::npos);
    // Compared whole, trailing newline included.
    EXPECT_EQ(TestSupport::RunProcess(VANTORCTL, { "--version" }).out, "vantorctl 1.0.0\n");
}

TEST_F(Vantorctl, DevicesAndStatusOfTheEmulatedKeyboard)
{
    const ProcessResult devices = Run({ "--json", "devices" });
    ASSERT_EQ(devices.exitStatus, 0) << devices.err;
    EXPECT_TRUE(devices.err.empty()) << devices.err;
    EXPECT_NE(devices.out.find("\"type\":301"), std::string::npos) << devices.out;
    EXPECT_NE(devices.out.find("\"ids\":\"258a:010c\""), std::string::npos);
    EXPECT_NE(devices.out.find("mi_01"), std::string::npos);

    // Text output uses "name: value" lines rather than JSON.
    const ProcessResult status = Run({ "status" });
    ASSERT_EQ(status.exitStatus, 0) << status.err;
    EXPECT_NE(status.out.find("device_type: 301"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("connected: yes"), std::string::npos);
    EXPECT_NE(status.out.find("lock_windows_key: no"), std::string::npos);
    // The keyboard's store is created inside the folder given by --data-dir.
    EXPECT_TRUE(std::ifstream(m_home.Dir() / "data/db/VantorQT70_datav2.db").good()) << "the store is in --data-dir";
}

TEST_F(Vantorctl, WithoutKeyboardStoreCommandsFail)
{
    // Without a keyboard the key list cannot be read, so this fails with status 1 and asks for the
    // device.
    const ProcessResult keys = Run({ "--lang", "1033", "key", "list" }, false);
    EXPECT_EQ(keys.exitStatus, 1);
    ExpectOneErrorLine(keys, "Please connect the device!");
    // A fresh store has no macro 4; the failure names the id that was asked for.
    const ProcessResult macro = Run({ "--lang", "1033", "macro", "show", "4" });
    EXPECT_EQ(macro.exitStatus, 1);
    ExpectOneErrorLine(macro, "no macro with id '4'");
}

TEST_F(Vantorctl, DescriptorOpensTheKeyboardItNames)
{
    // Needs no keyboard; the vid is accepted in upper case and the pid with a 0x prefix, and the
    // output is compared as one exact JSON line.
    const ProcessResult result = TestSupport::RunProcess(VANTORCTL,
        { "--json", "descriptor", "--vid", "258A", "--pid", "0x010c", "--password", "5635554421A7" });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "{\"descriptor\":\"5D54C429A781C42033AC6AAA88424F\"}\n");
}

namespace {

bool IsJson(const std::string& text)
{
    // The text is handed to Python's json module as a single argument, so the check passes only
    // when the whole output parses; it returns true just when the interpreter exits with 0.
    const ProcessResult check = TestSupport::RunProcess("/usr/bin/python3", { "-c", "import json,sys; json.loads(sys.argv[1])", text });
    return check.exitStatus == 0;
}

} // namespace

TEST_F(Vantorctl, EveryCommandsJsonParses)
{
    // The commands run in this order against one store, so "macro show 1" finds the macro that
    // "macro add" created just before it.
    const std::vector<std::vector<std::string>> commands = {
        { "devices" }, { "status" }, { "profile" }, { "light", "list" }, { "light", "3" }, { "key", "list" },
        { "key", "set", "0x04", "keys:Ctrl+B" }, { "macro", "list" }, { "locks" }, { "userlight", "list" },
        { "macro", "add", "say \"hi\"", "--steps", "down:H,up:H" }, { "macro", "show", "1" },
    };
    for (std::vector<std::string> command : commands) {
        command.insert(command.begin(), "--json");
        const ProcessResult result = Run(command);
        // With --json at index 0, command[1] is the command word that labels a failure.
        EXPECT_EQ(result.exitStatus, 0) << command[1] << ": " << result.err;
        EXPECT_TRUE(IsJson(result.out)) << command[1] << ": " << result.out;
    }
}

TEST_F(Vantorctl, ErrorPathsNameWhatWasWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        // Whether the emulated keyboard of type 301 is attached for this case.
        bool demo;
        int status;
        std::string message;
    };
    // Input that cannot be parsed gives 2; well-formed input naming something that does not exist
    // or is not allowed gives 1.
    const Case cases[] = {
        { { "key", "set", "0x04", "keys:Hyper" }, true, 2, "unknown key name 'Hyper'" },
        { { "key", "set", "0x04", "keys:A+B" }, true, 2, "'A' is not a modifier" },
        { { "key", "set", "0x04", "macro:42" }, true, 1, "no macro with id '42'" },
        { { "key", "set", "zz", "default" }, true, 2, "a key code is a HID usage" },
        { { "key", "set", "0xE8", "default" }, true, 1, "no key with code 0xE8" },
        // The QT80's Escape sits at slot 0 of its factory table, which the layout cannot
        // name: an assignment would be stored but never reach the keyboard.
        { { "--demo=201", "key", "set", "0x29", "keys:Ctrl+B" }, false, 1, "cannot be reassigned on this keyboard" },
        { { "macro", "delete", "42" }, true, 1, "no macro with id '42'" },
        { { "macro", "add", "m", "--steps", "down:Nothing" }, true, 2, "unknown key 'Nothing'" },
        { { "macro", "add", "m" }, true, 2, "needs --steps" },
        { { "profile", "6" }, true, 2, "profile takes a number from 1 to 5" },
        { { "light", "Disco" }, true, 1, "no light mode 'Disco'" },
        { { "locks", "win=2" }, true, 2, "locks takes win=0|1" },
        { { "userlight", "delete", "1" }, true, 1, "Need to keep a light effect" },
        { { "userlight", "paint", "1", "0x04=FF0000" }, false, 1, "Please connect the device!" },
        { { "userlight", "paint", "1", "0x04=red" }, true, 2, "paint takes CODE=RRGGBB" },
        { { "userlight", "save", "1", "6" }, true, 2, "a custom slot is 1 to 5" },
        { { "userlight", "import", "/nonexistent.xml" }, true, 1, "is no user-light exchange file" },
        { { "reset" }, false, 1, "Please connect the device!" },
    };
    for (const Case& c : cases) {
        // --lang 1033 comes first so every message is matched in English.
        std::vector<std::string> arguments { "--lang", "1033" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = Run(arguments, c.demo);
        // The first and last arguments together tell the cases apart.
        EXPECT_EQ(result.exitStatus, c.status) << c.arguments[0] << " " << c.arguments.back();
        ExpectOneErrorLine(result, c.message);
    }
}

TEST_F(Vantorctl, ProfilesAsTheWindowChoosesThem)
{
    const ProcessResult second = Run({ "--lang", "1033", "profile", "2" });
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    // The H70 is told its new active profile in byte 30 of its configuration table.
    const auto sent = SentFeatures();
    // The search runs from the newest report back; the table begins at index 8, so its byte 30 is
    // r[38], and the size test keeps that index in range.
    const auto config = std::find_if(sent.rbegin(), sent.rend(), [](const auto& r) { return r.size() > 38 && r[1] == 0x04; });
    ASSERT_NE(config, sent.rend());
    // Profile 2 is stored as 1, so profiles are counted from 0 in the table.
    EXPECT_EQ((*config)[8 + 30], 1);

    const ProcessResult fifth = Run({ "--lang", "1033", "profile", "5" });
    ASSERT_EQ(fifth.exitStatus, 0) << fifth.err;
    // Profile 5 can be chosen, but the tool reports that it cannot be edited.
    EXPECT_NE(fifth.out.find("This mode does not support editing"), std::string::npos) << fifth.out;
    // The type-201 keyboard refuses any change of profile with status 1.
    const ProcessResult single = Run({ "--demo=201", "--lang", "1033", "profile", "2" });
    EXPECT_EQ(single.exitStatus, 1);
    ExpectOneErrorLine(single, "has a single profile");
}

TEST_F(Vantorctl, ScriptLeavesKeyboardAndStoreAsTheWindowWould)
{
    // A repeat of 300 is accepted here and checked as 255 at the end of the test.
    ASSERT_EQ(Run({ "macro", "add", "hello", "--steps", "down:A,delay:50,up:A", "--repeat", "300" }).exitStatus, 0);
    ASSERT_EQ(Run({ "key", "set", "0x04", "keys:Ctrl+B" }).exitStatus, 0);
    // The H70's key matrix now holds Ctrl+B, (0, left Ctrl bit, 0, usage of B), for A.
    const auto sent = SentFeatures();
    const auto matrix = std::find_if(sent.rbegin(), sent.rend(), [](const auto& r) { return r[1] == 0x03; });
    ASSERT_NE(matrix, sent.rend());
    const std::vector<uint8_t> entry { 0x00, 0x01, 0x00, 0x05 };
    // The search starts at index 8, past the report's leading bytes, so only the matrix itself is
    // searched.
    EXPECT_NE(std::search(matrix->begin() + 8, matrix->end(), entry.begin(), entry.end()), matrix->end());

    ASSERT_EQ(Run({ "light", "Rotating windmill" }).exitStatus, 0);
    const auto light = SentFeatures();
    const auto config = std::find_if(light.rbegin(), light.rend(), [](const auto& r) { return r[1] == 0x04; });
    ASSERT_NE(config, light.rend());
    // Byte 10 of the table sits at index 8 + 10 = 18 of the report.
    EXPECT_EQ((*config)[8 + 10], 15) << "mode 15 in byte 10 of the configuration table";

    // Reading back through the tool shows that the store holds the same light mode, key assignment
    // and clamped repeat that were sent.
    const ProcessResult status = Run({ "--json", "status" });
    EXPECT_NE(status.out.find("\"light_mode\":15"), std::string::npos) << status.out;
    const ProcessResult keys = Run({ "--json", "key", "list" });
    EXPECT_NE(keys.out.find("\"description\":\"Ctrl+B\""), std::string::npos) << keys.out;
    const ProcessResult macro = Run({ "--json", "macro", "show", "1" });
    EXPECT_NE(macro.out.find("\"repeat\":255"), std::string::npos) << "clamped as the editor does: " << macro.out;
}

TEST_F(Vantorctl, DemoKeyboardsLeaveTheUsersOwnSettingsAndStoresAlone)
{
    // A bare --demo without --data-dir uses the default folders; the store and the settings file
    // appear only under their demo subfolders, and the user's own ones are never created.
    const ProcessResult demo = TestSupport::RunProcess(VANTORCTL, { "--demo", "locks", "win=1" });
    ASSERT_EQ(demo.exitStatus, 0) << demo.err;
    EXPECT_TRUE(std::ifstream(m_home.Dir() / "Documents/Vantor Files/demo/db/VantorQT70_datav2.db").good());
    EXPECT_FALSE(std::ifstream(m_home.Dir() / "Documents/Vantor Files/db/VantorQT70_datav2.db").good());
    EXPECT_TRUE(std::ifstream(m_home.Config() + "Vantor/demo/Vantor.ini").good());
    EXPECT_FALSE(std::ifstream(m_home.Config() + "Vantor/Vantor.ini").good());
}

TEST_F(Vantorctl, TheDemoVariableAloneAttachesAndRegistersTheKeyboards)
{
    // Only the environment variable asks for the demo; it holds for this scope, and the run still
    // reports keyboard type 201 and keeps its settings in the demo folder.
    TestSupport::ScopedEnv demo("VANTOR_DEMO", "201");
    const ProcessResult result = TestSupport::RunProcess(VANTORCTL, { "--json", "devices" });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("\"type\":201"), std::string::npos) << result.out;
    EXPECT_TRUE(std::ifstream(m_home.Config() + "Vantor/demo/Vantor.ini").good()) << "kept apart as with --demo";
}
