/*
 * Checks the headless message queue, running on the fixture's clock. Sent messages run at once
 * while posted ones wait to be retrieved. GetMessage returns posted messages before the quit, the
 * quit before paints, and paints before timers. Invalidations merge into one clipped paint, timers
 * fire by id at exact times, and other threads can post, send, invalidate and quit. Tests read the
 * Recorder's log or take messages one at a time with Next, and dispatch them only where the
 * procedure must run.
 */
#include "tests/ui/RecorderWindow.h"

#include <atomic>
#include <thread>

using namespace UiTest;

namespace {

class MessageQueue : public HeadlessTest {};

// Takes the next message whatever GetMessage returns, so it can also return WM_QUIT.
MSG Next()
{
    MSG msg;
    GetMessage(&msg, nullptr, 0, 0);
    return msg;
}

std::vector<UINT_PTR> g_timerProcIds;
// TIMERPROC that records the id it is called with, so the test can check that DispatchMessage
// routes a thread timer's tick to it.
void RecordTimerProc(HWND, UINT, UINT_PTR id, DWORD) { g_timerProcIds.push_back(id); }

} // namespace

TEST_F(MessageQueue, SentMessagesRunAtOncePostedOnesWaitForTheLoop)
{
    Recorder& recorder = Recorder::Instance();
    const HWND hwnd = recorder.Create({ 0, 0, 100, 100 });
    recorder.Clear();
    ASSERT_TRUE(PostMessage(hwnd, WM_USER + 1, 11, 12));
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 2, 21, 22), 0);
    // Only the sent message is logged: SendMessage called the procedure directly while the post
    // still waited in the queue.
    ASSERT_EQ(recorder.Messages(hwnd), std::vector<UINT> { WM_USER + 2 }) << "the sent message ran before the posted one";
    PumpReady();
    const auto posted = recorder.Of(hwnd, WM_USER + 1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 11u);
    EXPECT_EQ(posted[0].lParam, 12);
    EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0)) << "no window, no post";
}

TEST_F(MessageQueue, RetrievalOrderIsPostedThenQuitThenPaintThenTimers)
{
    const HWND hwnd = Recorder::Instance().Create({ 0, 0, 100, 100 });
    PumpReady();
    // The timer is set first and is already due after 20 ms, yet it comes out last.
    SetTimer(hwnd, 7, 10, nullptr);
    m_clock.Advance(20'000);
    InvalidateRect(hwnd, nullptr, FALSE);
    PostQuitMessage(3);
    PostMessage(hwnd, WM_USER, 0, 0);

    EXPECT_EQ(Next().message, WM_USER);
    MSG quit;
    // GetMessage returns false for WM_QUIT and puts the PostQuitMessage code in wParam.
    EXPECT_FALSE(GetMessage(&quit, nullptr, 0, 0));
    EXPECT_EQ(quit.message, WM_QUIT);
    EXPECT_EQ(quit.wParam, 3u) << "the exit code";
    const MSG paint = Next();
    EXPECT_EQ(paint.message, WM_PAINT);
    // Dispatching lets the window paint and validate its region. Paints come before timers, so a
    // window left invalid would keep returning WM_PAINT ahead of the timer.
    DispatchMessage(&paint);
    const MSG timer = Next();
    EXPECT_EQ(timer.message, WM_TIMER);
    EXPECT_EQ(timer.wParam, 7u);
}

TEST_F(MessageQueue, InvalidationsCoalesceIntoOnePaintOfTheirUnion)
{
    Recorder& recorder = Recorder::Instance();
    const HWND hwnd = recorder.Create({ 0, 0, 200, 100 });
    PumpReady();
    std::vector<RECT> painted;
    recorder.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message != WM_PAINT)
            return false;
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        painted.push_back(paint.rcPaint);
        EndPaint(hwnd, &paint);
        return true;
    };
    const RECT first { 10, 10, 20, 20 };
    const RECT second { 50, 5, 60, 15 };
    const RECT outside { 150, 50, 400, 400 };
    // The union of the three is 10,5 to 400,400; clipped to the 200 × 100 client area it becomes
    // 10,5 to 200,100.
    InvalidateRect(hwnd, &first, FALSE);
    InvalidateRect(hwnd, &second, FALSE);
    InvalidateRect(hwnd, &outside, FALSE);
    PumpReady();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].top, 5);
    EXPECT_EQ(painted[0].right, 200) << "clipped to the client area";
    EXPECT_EQ(painted[0].bottom, 100);
    // BeginPaint validated the region, so the second pump finds nothing to paint.
    EXPECT_EQ(PumpReady(), 0) << "nothing left to paint";

    ShowWindow(hwnd, SW_HIDE);
    InvalidateRect(hwnd, &first, FALSE);
    EXPECT_EQ(PumpReady(), 0) << "a hidden window is not painted";
    // The invalidation made while the window was hidden is kept and painted once the window shows.
    ShowWindow(hwnd, SW_SHOW);
    PumpReady();
    EXPECT_EQ(painted.size(), 2u);
}

TEST_F(MessageQueue, WindowTimersByIdOnTheSuitesClock)
{
    Recorder& recorder = Recorder::Instance();
    const HWND hwnd = recorder.Create({ 0, 0, 100, 100 });
    PumpReady();
    const uint64_t start = m_clock.NowMs();
    EXPECT_EQ(SetTimer(hwnd, 5, 100, nullptr), 5u);
    // Timer 5 every 100 ms and timer 6 every 250 ms interleave at 100, 200, 250 and 300 ms. The
    // exact times show that waiting in GetMessage moves the clock straight to the next deadline.
    EXPECT_EQ(SetTimer(hwnd, 6, 250, nullptr), 6u);
    std::vector<std::pair<UINT_PTR, uint64_t>> fired;
    while (fired.size() < 4) {
        const MSG msg = Next();
        if (msg.message == WM_TIMER)
            fired.push_back({ msg.wParam, m_clock.NowMs() - start });
    }
    const std::vector<std::pair<UINT_PTR, uint64_t>> expected { { 5, 100 }, { 5, 200 }, { 6, 250 }, { 5, 300 } };
    EXPECT_EQ(fired, expected);

    EXPECT_TRUE(KillTimer(hwnd, 6));
    EXPECT_FALSE(KillTimer(hwnd, 6)) << "already gone";
    // The same window and id replace the timer's period instead of adding a second timer.
    SetTimer(hwnd, 5, 40, nullptr); // replaces the 100 ms timer
    const uint64_t replaced = m_clock.NowMs();
    const MSG msg = Next();
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(m_clock.NowMs() - replaced, 40u);
    EXPECT_TRUE(KillTimer(hwnd, 5));

    g_timerProcIds.clear();
    // With no window and id 0, SetTimer picks a non-zero id, which it returns here, and
    // DispatchMessage calls RecordTimerProc with that id.
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 30, RecordTimerProc);
    ASSERT_NE(threadTimer, 0u);
    const MSG tick = Next();
    DispatchMessage(&tick);
    EXPECT_EQ(g_timerProcIds, std::vector<UINT_PTR> { threadTimer }) << "a TIMERPROC gets the tick";
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
    // The window timers' messages above were taken with Next and never dispatched, and the thread
    // timer's tick went to the TIMERPROC.
    EXPECT_TRUE(recorder.Of(hwnd, WM_TIMER).empty()) << "timer messages went to nobody's procedure";
}

TEST_F(MessageQueue, OtherThreadsPostAndSendToTheUiThread)
{
    Recorder& recorder = Recorder::Instance();
    const HWND hwnd = recorder.Create({ 0, 0, 100, 100 });
    PumpReady();
    recorder.handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
        if (message != WM_USER + 5)
            return false;
        *result = static_cast<LRESULT>(wParam * 2);
        return true;
    };
    std::atomic<LRESULT> answer = 0;
    // The worker's SendMessage blocks until the UI thread's GetMessage loop runs the handler,
    // which doubles wParam, so 21 gives 42.
    std::thread worker([&] {
        answer = SendMessage(hwnd, WM_USER + 5, 21, 0);
        PostMessage(hwnd, WM_USER + 6, 0, 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        // The quit ends the loop with wParam 9. The worker is joined only afterwards, because its
        // SendMessage needs the loop running.
        PostQuitMessage(9);
    });
    bool sawPost = false;
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        sawPost = sawPost || msg.message == WM_USER + 6;
        DispatchMessage(&msg);
    }
    worker.join();
    EXPECT_EQ(answer, 42) << "the UI thread ran the sent message and handed back its result";
    EXPECT_TRUE(sawPost);
    EXPECT_EQ(msg.wParam, 9u);
}
