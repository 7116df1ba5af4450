/*
 * Backs the recorder windows the UI tests create. One shared recorder logs every message its
 * procedure receives, offers the message to the test's handler, and otherwise passes it to the
 * default procedure. PumpReady drains whatever is queued. The fixture opens a headless window
 * system for each test and resets the shared handler and log before and after it.
 */
#include "tests/ui/RecorderWindow.h"

namespace UiTest {

Recorder& Recorder::Instance()
{
    // A function-local static, so one recorder and one log serve every window of every test; this
    // is why SetUp and TearDown must reset it.
    static Recorder recorder;
    return recorder;
}

LRESULT Recorder::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Recorder& self = Instance();
    // Logged before the handler runs, so messages the handler consumes still appear in the log.
    self.m_log.push_back({ hwnd, message, wParam, lParam });
    LRESULT result = 0;
    if (self.handler && self.handler(hwnd, message, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND Recorder::Create(RECT rect, DWORD style, HWND parent, DWORD exStyle, const char* className)
{
    // Both classes are registered together, and only the presence of "Recorder" is checked, so
    // "PlainRecorder" is never registered on its own.
    if (!GetClassInfo("Recorder", nullptr)) {
        RegisterClass({ "Recorder", Proc, CS_DBLCLKS, CursorShape::Arrow });
        RegisterClass({ "PlainRecorder", Proc, 0, CursorShape::Arrow });
    }
    return CreateWindowEx(exStyle, className, "recorder", style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent, 0, nullptr, nullptr);
}

std::vector<Received> Recorder::Of(HWND hwnd, UINT message) const
{
    std::vector<Received> found;
    for (const Received& received : m_log)
        if (received.hwnd == hwnd && received.message == message)
            found.push_back(received);
    return found;
}

std::vector<UINT> Recorder::Messages(HWND hwnd) const
{
    std::vector<UINT> messages;
    for (const Received& received : m_log)
        if (received.hwnd == hwnd)
            messages.push_back(received.message);
    return messages;
}

int PumpReady()
{
    int count = 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT has already been removed from the queue by PM_REMOVE; it ends the pump without
        // being dispatched or counted.
        if (msg.message == WM_QUIT)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        ++count;
    }
    return count;
}

void HeadlessTest::SetUp()
{
    ASSERT_TRUE(OpenWindowSystem(BackendKind::Headless));
    Recorder::Instance().handler = nullptr;
    Recorder::Instance().Clear();
}

void HeadlessTest::TearDown()
{
    Recorder::Instance().handler = nullptr;
    // The log is cleared after CloseWindowSystem, so anything logged while closing does not carry
    // into the next test.
    CloseWindowSystem();
    Recorder::Instance().Clear();
}

} // namespace UiTest
