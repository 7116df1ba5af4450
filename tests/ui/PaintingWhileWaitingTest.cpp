// A long device operation on the UI thread paces its reports with waits on the clock;
// inside PaintingWhileWaiting those waits paint the windows, while a click and any
// posted message stay queued until the operation is over, in their order.
#include "platform/ui/InputSimulator.h"
#include "platform/ui/PaintingWhileWaiting.h"
#include "tests/ui/RecorderWindow.h"

#include <optional>
#include <thread>

using namespace UiTest;

namespace {

class PaintingWhileWaitingTest : public HeadlessTest {
protected:
    // The pacing runs on the monotonic clock, as it does for a real keyboard.
    Platform::MonotonicClock m_monotonic;
    Platform::ScopedClock m_realTime { m_monotonic };
};

bool Watched(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_USER || message == WM_PAINT;
}

} // namespace

TEST_F(PaintingWhileWaitingTest, AWaitOnTheUiThreadPaintsAndLeavesClicksAndMessagesQueued)
{
    Recorder& recorder = Recorder::Instance();
    // Without double clicks, so that both rounds' clicks read alike.
    const HWND hwnd = recorder.Create({ 0, 0, 100, 100 }, WS_POPUP | WS_VISIBLE, nullptr, 0, "PlainRecorder");
    PumpReady();
    for (const bool painting : { false, true }) {
        SCOPED_TRACE(painting ? "painting while waiting" : "plain wait");
        recorder.Clear();
        InvalidateRect(hwnd, nullptr, FALSE);
        Input().Click({ 50, 50 });
        PostMessage(hwnd, WM_USER, 0, 0);
        std::vector<UINT> duringTheWait;
        {
            std::optional<PaintingWhileWaiting> guard;
            if (painting)
                guard.emplace();
            Platform::WaitAtLeastMs(20);
            duringTheWait = recorder.Messages(hwnd);
        }
        const auto seen = static_cast<std::ptrdiff_t>(duringTheWait.size());
        std::erase_if(duringTheWait, [](UINT message) { return !Watched(message); });
        EXPECT_EQ(duringTheWait, painting ? std::vector<UINT> { WM_PAINT } : std::vector<UINT> {});

        PumpReady();
        std::vector<UINT> after = recorder.Messages(hwnd);
        after.erase(after.begin(), after.begin() + seen);
        std::erase_if(after, [](UINT message) { return !Watched(message); });
        std::vector<UINT> expected { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_USER };
        if (!painting)
            expected.push_back(WM_PAINT);
        EXPECT_EQ(after, expected) << "the click and the message came after the wait, in order";
    }
}

TEST_F(PaintingWhileWaitingTest, OnAnotherThreadAWaitOnlySleeps)
{
    Recorder& recorder = Recorder::Instance();
    const HWND hwnd = recorder.Create({ 0, 0, 100, 100 });
    PumpReady();
    recorder.Clear();
    InvalidateRect(hwnd, nullptr, FALSE);
    std::thread worker([] {
        const PaintingWhileWaiting guard;
        Platform::WaitAtLeastMs(5);
    });
    worker.join();
    EXPECT_TRUE(recorder.Messages(hwnd).empty()) << "windows are painted on the UI thread only";
}
