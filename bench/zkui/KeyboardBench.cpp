// The on-screen keyboard at its place in the main window, filled from the shipped layout
// file with the skin set's pictures (the QT80, the model with the most keys): a full
// repaint in colour display, the pointer moving from one key to the next in the
// selector, which repaints only those two keys, and music frames in colour display,
// where a frame gives some or all keys a new colour and the window repaints through
// its WM_PAINT and presentation. The music frames run once in the bare dialog and once
// over the main window's background picture, which the program draws beneath the keyboard.
#include "platform/core/Files.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/keyboardview/KeyboardControlSink.h"
#include "vantordriver/layout/KeyboardLayout.h"
#include "vantordriver/store/ConfigDB.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/controls/picture/MPicture.h"
#include "zkui/core/MDialog.h"
#include "zkui/render/MRender.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ZKUI;
namespace Ui = Platform::Ui;

namespace {

constexpr int kWidth = 1060;
constexpr int kHeight = 720;
constexpr int kQt80 = 201;
constexpr const char* kBackgroundSkin = "vantor_bkg.png";

class Dialog : public MDialog {};

struct Scene {
    Scene()
    {
        Ui::OpenWindowSystem(Ui::BackendKind::Headless);
        PaintManager::SetSkinFolder(VANTOR_SKIN_FOLDER);
        dialog.Create(nullptr, "Bench", Ui::WS_POPUP | Ui::WS_VISIBLE, 0, CRect(0, 0, kWidth, kHeight));
        // Made before the keyboard, as the main window makes it, and shown only by the
        // benchmarks that ask for it.
        background = dynamic_cast<MPicture*>(dialog.CreateControl("MPicture", 1, CRect(0, 0, kWidth, kHeight), ""));
        if (!background) {
            std::fprintf(stderr, "no background picture\n");
            std::exit(1);
        }
        background->SetImage(kBackgroundSkin, 1);
        background->SetVisible(FALSE);
        keyboard = dynamic_cast<VantorKeyboardCtrl*>(dialog.CreateControl("VantorKeyboardCtrl", 300, CRect(), ""));
        const auto text = Platform::ReadWholeFile(SHIPPED_LAYOUT_FILE);
        ConfigDB store;
        store.OpenInMemory();
        KeyboardControlSink sink(*keyboard);
        KeyboardLayout layout;
        if (!text || layout.LoadLayoutText({ kQt80, 1, "" }, *text, "KeyboardLayout.xml", sink, store) != LayoutStatus::Loaded
            || keyboard->GetKeyItems().size() < 2) {
            std::fprintf(stderr, "the QT80 layout did not load\n");
            std::exit(1);
        }
        COLORREF colour = 0x102030;
        for (const KEY_INFO* item : keyboard->GetKeyItems())
            keyboard->SetKeyColor(item->keyValue, colour += 0x030507);
        surface = MRender::CreateARGB32Bitmap(kWidth, kHeight);
        dialog.GetPaintManager().PaintInto(surface, CRect(0, 0, kWidth, kHeight));
    }
    ~Scene()
    {
        dialog.DestroyWindow();
        PaintManager::SetSkinFolder("");
        Ui::CloseWindowSystem();
    }

    // The centre of an item in the window.
    CPoint Centre(const KEY_INFO& item) const
    {
        const CRect at = keyboard->GetRect();
        return { at.left + (item.rect.left + item.rect.right) / 2, at.top + (item.rect.top + item.rect.bottom) / 2 };
    }

    Dialog dialog;
    MPicture* background = nullptr;
    VantorKeyboardCtrl* keyboard = nullptr;
    Image surface;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Every key's colour and the picture over them, composed again and copied to the window.
void FullRepaintColourDisplay(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
        scene.dialog.GetPaintManager().PaintInto(scene.surface, scene.keyboard->GetRect());
    }
}
BENCHMARK(FullRepaintColourDisplay)->Unit(benchmark::kMicrosecond);

// The pointer moving to the neighbouring key and the window repainting what changed.
void HoverChange(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.keyboard->SetKeyboardType(0);
    const std::vector<KEY_INFO*> items = scene.keyboard->GetKeyItems();
    const CPoint first = scene.Centre(*items[0]), second = scene.Centre(*items[1]);
    CRect both = items[0]->rect;
    both.UnionRect(both, items[1]->rect);
    both.OffsetRect(scene.keyboard->GetRect().left, scene.keyboard->GetRect().top);
    scene.keyboard->OnMouseMove(0, first);
    scene.dialog.GetPaintManager().PaintInto(scene.surface, scene.keyboard->GetRect());
    bool onSecond = false;
    for (auto _ : state) {
        onSecond = !onSecond;
        scene.keyboard->OnMouseMove(0, onSecond ? second : first);
        scene.dialog.GetPaintManager().PaintInto(scene.surface, both);
    }
}
BENCHMARK(HoverChange)->Unit(benchmark::kMicrosecond);

// One music frame: the first range(0) keys take new colours (the others keep theirs), the
// window is asked to show them and paints. Steady music changes a few keys per frame,
// lively music most of them.
void MusicFrames(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
    const std::vector<KEY_INFO*> items = scene.keyboard->GetKeyItems();
    const size_t changing = std::min<size_t>(items.size(), static_cast<size_t>(state.range(0)));
    const auto pump = [] {
        Ui::MSG msg;
        while (Ui::PeekMessage(&msg, nullptr, 0, 0, Ui::PM_REMOVE))
            Ui::DispatchMessage(&msg);
    };
    pump();
    COLORREF colour = 0x204060;
    for (auto _ : state) {
        colour ^= 0x0F1F3F;
        for (size_t at = 0; at < changing; ++at)
            scene.keyboard->SetKeyColor(items[at]->keyValue, colour + static_cast<COLORREF>(at));
        scene.keyboard->UpdateChangedKeys();
        pump();
    }
    state.counters["keys_changing"] = static_cast<double>(changing);
}

void MusicFrame(benchmark::State& state) { MusicFrames(state); }
BENCHMARK(MusicFrame)->Arg(3)->Arg(12)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

void MusicFrameOverTheMainWindowBackground(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.background->SetVisible(TRUE);
    MusicFrames(state);
    scene.background->SetVisible(FALSE);
}
BENCHMARK(MusicFrameOverTheMainWindowBackground)->Arg(3)->Arg(12)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
