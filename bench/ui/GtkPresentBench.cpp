// What a music frame costs the window system on the GTK back end on an X server:
// eight key-sized rectangles invalidated, the WM_PAINT with a fill of them, EndPaint,
// the presentation straight to the X window, and the wait until the screen has shown
// the frame (a message posted for after it comes back). The cpu column is the UI
// thread's time per frame, its turns of the main loop included; the real time follows
// the pacing of frames to the screen's refresh.
#include "bench/support/UnderXvfb.h"
#include "platform/ui/WindowSystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Platform::Ui;

constexpr int kWidth = 1060;
constexpr int kHeight = 720;
constexpr int kKeys = 8;
constexpr int kKeySize = 40;
constexpr int kKeySpacing = 110;
constexpr UINT kFrameShown = WM_APP + 1;

int g_frames = 0;

LRESULT KeysProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    if (cairo_t* cr = BeginPaint(hwnd, &paint)) {
        // Every frame another colour, as keys lit by music.
        cairo_set_source_rgb(cr, (++g_frames % 2) ? 0.9 : 0.2, 0.4, 0.6);
        cairo_paint(cr);
        EndPaint(hwnd, &paint);
    }
    return 0;
}

// False when the window system quit first.
bool WaitForFrame(HWND hwnd)
{
    PostMessageAfterFrame(hwnd, kFrameShown, 0, 0);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.message == kFrameShown)
            return true;
        DispatchMessage(&msg);
    }
    return false;
}

void BM_KeysPresentedOnTheScreen(benchmark::State& state)
{
    std::string error;
    if (!OpenWindowSystem(BackendKind::Gtk, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RegisterClass({ "KeysOnScreen", KeysProc, 0, CursorShape::Arrow });
    const HWND hwnd = CreateWindowEx(0, "KeysOnScreen", "", WS_POPUP | WS_VISIBLE, 100, 100, kWidth, kHeight, nullptr, 0,
        nullptr, nullptr);
    // The first frame goes through GTK; the keys' frames after it go straight to X.
    if (!hwnd || !WaitForFrame(hwnd)) {
        state.SkipWithError("the window did not show");
        CloseWindowSystem();
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kKeys; ++i) {
            const RECT key { 40 + i * kKeySpacing, 300, 40 + i * kKeySpacing + kKeySize, 300 + kKeySize };
            InvalidateRect(hwnd, &key, FALSE);
        }
        if (!WaitForFrame(hwnd)) {
            state.SkipWithError("the window system quit");
            break;
        }
    }
    DestroyWindow(hwnd);
    CloseWindowSystem();
}
BENCHMARK(BM_KeysPresentedOnTheScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!RunUnderXvfbWithoutDisplay(argc, argv))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
