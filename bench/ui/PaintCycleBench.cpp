// What one repaint costs the window system on the headless back end: InvalidateRect,
// the WM_PAINT it produces, BeginPaint, a fill of the paint area, EndPaint and the
// presentation (composing into the presented image). The fill stands for a dialog that
// draws its cached controls, so the figures are the window system's share.
#include "platform/ui/WindowSystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Platform::Ui;

constexpr int kWidth = 1060;
constexpr int kHeight = 720;

LRESULT FillingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    cairo_t* cr = BeginPaint(hwnd, &paint);
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, 0.9);
    cairo_paint(cr);
    EndPaint(hwnd, &paint);
    return 0;
}

void RepaintCycle(benchmark::State& state, DWORD exStyle, RECT area)
{
    std::string error;
    if (!OpenWindowSystem(BackendKind::Headless, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RegisterClass({ "PaintCycle", FillingProc, 0, CursorShape::Arrow });
    const HWND hwnd = CreateWindowEx(exStyle, "PaintCycle", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
        nullptr, 0, nullptr, nullptr);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    for (auto _ : state) {
        InvalidateRect(hwnd, &area, FALSE);
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    CloseWindowSystem();
}

void BM_FullWindow(benchmark::State& state) { RepaintCycle(state, 0, { 0, 0, kWidth, kHeight }); }
void BM_FullLayeredWindow(benchmark::State& state) { RepaintCycle(state, WS_EX_LAYERED, { 0, 0, kWidth, kHeight }); }
void BM_SmallRectangle(benchmark::State& state) { RepaintCycle(state, 0, { 500, 300, 540, 340 }); }

BENCHMARK(BM_FullWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLayeredWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallRectangle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
