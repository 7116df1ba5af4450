// A child process watched from the UI thread's side: its end arrives as a message to the
// window, with the wait status; once the watch is gone nothing arrives, and the child is
// still reaped when it ends.
#include "platform/ui/ProcessWatch.h"
#include "tests/support/TempDir.h"
#include "tests/ui/RecorderWindow.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace UiTest;

namespace {

constexpr UINT kEnded = WM_APP + 7;

class ProcessWatchTest : public HeadlessTest {
protected:
    static pid_t Shell(const std::string& script)
    {
        const char* argv[] = { "sh", "-c", script.c_str(), nullptr };
        pid_t child = -1;
        EXPECT_EQ(::posix_spawnp(&child, "sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        return child;
    }
    // The messages of the kind that reached the window within a second.
    static std::vector<Received> EndsWithin(HWND hwnd, std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Recorder::Instance().Of(hwnd, kEnded).empty() && std::chrono::steady_clock::now() < until) {
            PumpReady();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Recorder::Instance().Of(hwnd, kEnded);
    }

    TestSupport::TempDir m_folder;
};

} // namespace

TEST_F(ProcessWatchTest, TheChildsEndArrivesAsAMessageWithItsStatus)
{
    const HWND hwnd = Recorder::Instance().Create({ 0, 0, 50, 50 });
    const ProcessWatch watch(Shell("exit 3"), hwnd, kEnded);

    const std::vector<Received> ended = EndsWithin(hwnd, std::chrono::seconds(10));
    ASSERT_EQ(ended.size(), 1u);
    const int status = static_cast<int>(ended[0].wParam);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    EXPECT_EQ(ended[0].lParam, 0) << "the wait itself did not fail";
}

TEST_F(ProcessWatchTest, AfterTheWatchIsGoneNothingArrivesAndTheChildIsStillReaped)
{
    const HWND hwnd = Recorder::Instance().Create({ 0, 0, 50, 50 });
    const std::string go = m_folder / "go";
    pid_t child = -1;
    {
        child = Shell("while [ ! -e '" + go + "' ]; do sleep 0.01; done");
        const ProcessWatch watch(child, hwnd, kEnded);
    }
    std::ofstream(go).put('\n');

    bool reaped = false;
    for (int waited = 0; !reaped && waited < 1000; ++waited) {
        // A zombie still takes signals; a reaped child is gone.
        reaped = ::kill(child, 0) != 0 && errno == ESRCH;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(reaped);
    EXPECT_TRUE(EndsWithin(hwnd, std::chrono::milliseconds(50)).empty());
}
