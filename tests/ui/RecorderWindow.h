#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/WindowSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace UiTest {

using namespace Platform::Ui;

// Every message a recorder window's procedure received, in order.
struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Windows whose procedure logs each message and then runs the test's handler (when
// set) or the default procedure.
class Recorder {
public:
    static Recorder& Instance();

    // Class "Recorder" has CS_DBLCLKS, "PlainRecorder" has not.
    HWND Create(RECT rect, DWORD style = WS_POPUP | WS_VISIBLE, HWND parent = nullptr, DWORD exStyle = 0,
        const char* className = "Recorder");
    std::vector<Received> Of(HWND hwnd, UINT message) const;
    std::vector<UINT> Messages(HWND hwnd) const;
    void Clear() { m_log.clear(); }

    // Returns true when it handled the message (then *result is returned).
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;
    std::vector<Received> m_log;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// Dispatches every message that is ready now; returns how many.
int PumpReady();

// A headless window system on a virtual clock for each test.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_scopedClock { m_clock };
};

} // namespace UiTest
