#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using TestSupport::ProcessResult;

// The H70's music frames and configuration-table writes, and the QT60E's music start
// and light-mode packets, by their command bytes.
enum class Sent { H70Music, H70ConfigWrite, Qt60EMusicStart, Qt60ELight, Other };

class VantorctlMusic : public ::testing::Test {
protected:
    ProcessResult Run(const std::string& demo, std::vector<std::string> arguments, const std::string& wrapper = {})
    {
        std::vector<std::string> all { "--demo=" + demo, "--data-dir", m_home.Dir() / "data", "--trace", Trace(), "--json",
            "music" };
        all.insert(all.end(), arguments.begin(), arguments.end());
        if (wrapper.empty())
            return TestSupport::RunProcess(VANTORCTL, all);
        // timeout(1) sends the signal and hands on the program's own exit status.
        all.insert(all.begin(), { "--preserve-status", "-s", wrapper, "1.5", VANTORCTL });
        return TestSupport::RunProcess("/usr/bin/timeout", all);
    }

    std::string Trace() const { return m_home.Dir() / "trace.txt"; }

    // What the keyboard was sent, in order, one entry per set-feature report.
    std::vector<Sent> SentReports() const
    {
        std::vector<Sent> sent;
        std::ifstream trace(Trace());
        for (std::string line; std::getline(trace, line);) {
            std::istringstream fields(line);
            std::string ms, direction, name, id, first, second;
            fields >> ms >> direction >> name >> id >> first >> second;
            // The H70's reports carry id 6 and the command next; the QT60E's carry no id
            // (0) and then the packet's two header bytes.
            if (direction != "set-feature")
                continue;
            if (id == "06")
                sent.push_back(first == "08" ? Sent::H70Music : first == "04" ? Sent::H70ConfigWrite : Sent::Other);
            else
                sent.push_back(first == "04" && second == "20" ? Sent::Qt60EMusicStart
                        : first == "04" && second == "13"      ? Sent::Qt60ELight
                                                               : Sent::Other);
        }
        return sent;
    }

    static size_t Count(const std::vector<Sent>& sent, Sent kind) { return static_cast<size_t>(std::ranges::count(sent, kind)); }

    TestSupport::IsolatedHome m_home;
};

} // namespace

TEST_F(VantorctlMusic, TheH70FollowsATrialSoundThenGetsItsLightBack)
{
    const ProcessResult result = Run("301", { "--seconds", "0.4", "--source", "tone:440", "--mode", "17" });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("\"source\":\"tone 440 Hz\""), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"mode\":17"), std::string::npos) << result.out;
    const std::vector<Sent> sent = SentReports();
    EXPECT_GE(Count(sent, Sent::H70Music), 5u);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), Sent::H70ConfigWrite) << "the light mode is written after the last frame";

    // The mode was stored as the page stores it.
    const ProcessResult again = Run("301", { "--seconds", "0.1", "--source", "silence" });
    EXPECT_NE(again.out.find("\"mode\":17"), std::string::npos) << again.out;
}

TEST_F(VantorctlMusic, CtrlCEndsTheQt60ERunCleanly)
{
    // A first run makes the store, so that the second is running when the signal comes.
    ASSERT_EQ(Run("103", { "--seconds", "0.1", "--source", "silence" }).exitStatus, 0);
    const ProcessResult result = Run("103", { "--source", "noise" }, "INT");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<Sent> sent = SentReports();
    EXPECT_GE(Count(sent, Sent::Qt60EMusicStart), 3u);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(std::find(sent.rbegin(), sent.rend(), Sent::Qt60ELight) < std::find(sent.rbegin(), sent.rend(), Sent::Qt60EMusicStart),
        true) << "the light mode follows the last music frame";
}

TEST_F(VantorctlMusic, MistakesAreReportedInOneLine)
{
    const struct {
        std::string demo;
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        { "301", { "--mode", "0" }, 2, "--mode takes one of 9, 13, 14, 17, 19, 1, 2, 3, 4, 7, 5" },
        { "301", { "--seconds", "-1" }, 2, "--seconds takes a number" },
        { "301", { "--source", "tone:loud" }, 2, "a tone takes a frequency" },
        { "301", { "--source", "/nonexistent/song.wav" }, 2, "cannot open /nonexistent/song.wav" },
        { "301", { "--colour" }, 2, "music takes --mode N" },
        { "101", { "--seconds", "0.1" }, 1, "takes no music lights" },
    };
    for (const auto& c : cases) {
        const ProcessResult result = Run(c.demo, c.arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.message;
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}
