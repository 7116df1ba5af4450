#include "tests/support/HidTrace.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using TestSupport::ProcessResult;

// vantorctl itself, run on a private home and data folder with an emulated H70.
class Vantorctl : public ::testing::Test {
protected:
    ProcessResult Run(std::vector<std::string> arguments, bool demo = true)
    {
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

    TestSupport::IsolatedHome m_home;
};

// One clear line on standard error, nothing on standard output.
void ExpectOneErrorLine(const ProcessResult& result, const std::string& containing)
{
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.err.rfind("vantorctl: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(containing), std::string::npos) << result.err;
}

} // namespace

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
        EXPECT_EQ(result.exitStatus, 2) << arguments.front();
        ExpectOneErrorLine(result, message);
    }
    EXPECT_EQ(TestSupport::RunProcess(VANTORCTL, { "--demo=999", "devices" }).exitStatus, 2);
}

TEST_F(Vantorctl, HelpAndVersion)
{
    const ProcessResult help = TestSupport::RunProcess(VANTORCTL, { "--help" });
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("descriptor --vid HEX"), std::string::npos);
    const ProcessResult commandHelp = TestSupport::RunProcess(VANTORCTL, { "macro", "--help" });
    EXPECT_EQ(commandHelp.exitStatus, 0);
    EXPECT_NE(commandHelp.out.find("macro show ID"), std::string::npos);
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

    const ProcessResult status = Run({ "status" });
    ASSERT_EQ(status.exitStatus, 0) << status.err;
    EXPECT_NE(status.out.find("device_type: 301"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("connected: yes"), std::string::npos);
    EXPECT_NE(status.out.find("lock_windows_key: no"), std::string::npos);
    EXPECT_TRUE(std::ifstream(m_home.Dir() / "data/db/VantorQT70_datav2.db").good()) << "the store is in --data-dir";
}

TEST_F(Vantorctl, WithoutKeyboardStoreCommandsFail)
{
    const ProcessResult keys = Run({ "--lang", "1033", "key", "list" }, false);
    EXPECT_EQ(keys.exitStatus, 1);
    ExpectOneErrorLine(keys, "Please connect the device!");
    const ProcessResult macro = Run({ "--lang", "1033", "macro", "show", "4" });
    EXPECT_EQ(macro.exitStatus, 1);
    ExpectOneErrorLine(macro, "no macro with id '4'");
}

TEST_F(Vantorctl, DescriptorOpensTheKeyboardItNames)
{
    const ProcessResult result = TestSupport::RunProcess(VANTORCTL,
        { "--json", "descriptor", "--vid", "258A", "--pid", "0x010c", "--password", "5635554421A7" });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "{\"descriptor\":\"5D54C429A781C42033AC6AAA88424F\"}\n");
}
