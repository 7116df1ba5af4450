// Painting a full-size dialog: every control is cached, so a frame costs the
// background and one copy per control; a single control costs one copy and the
// controls above it.
#include "platform/ui/WindowSystem.h"
#include "zkui/controls/base/MControlFont.h"
#include "zkui/core/MDialog.h"
#include "zkui/render/MRender.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace ZKUI;
namespace Ui = Platform::Ui;

namespace {

constexpr int kWidth = 1060;
constexpr int kHeight = 720;
constexpr int kControls = 100;

// A button-like control: a four-state skin strip with a title, all states cached.
class SkinnedButton : public MControlFont {
public:
    using MControlFont::MControlFont;
    void DrawControl(HDC& dc, CRect) override
    {
        DrawCachedStates(dc, 4, 0, [this](HDC cache, int state, CRect slot) {
            DrawImageFrame(cache, slot, state);
            MRender::DrawTextW(cache, slot, m_title, 0xFFE6E6E6, GetDrawFont(), AlignCenter, VAlignCenter);
        });
    }
};

class Dialog : public MDialog {};

struct Scene {
    Scene()
    {
        Ui::OpenWindowSystem(Ui::BackendKind::Headless);
        const std::string folder = (std::filesystem::temp_directory_path() / "zkui-bench/").string();
        std::filesystem::create_directories(folder);
        Image strip = MRender::CreateARGB32Bitmap(4 * 96, 32);
        HDC dc = MRender::CreateDC(strip);
        for (int state = 0; state < 4; ++state)
            MRender::DrawRoundRectange(dc, state * 96, 0, 96, 32, 4, 0xFF3A3D4A, 1, true, 0xFF2A2D37 + state * 0x0A0A0A);
        MRender::FreeDC(dc);
        MRender::SaveBitmapToFile(strip, folder + "button.png");
        PaintManager::SetSkinFolder(folder);

        dialog.Create(nullptr, "Bench", Ui::WS_POPUP | Ui::WS_VISIBLE, 0, CRect(0, 0, kWidth, kHeight));
        for (int i = 0; i < kControls; ++i) {
            const int x = 10 + (i % 10) * 104, y = 10 + (i / 10) * 70;
            auto* button = new SkinnedButton(&dialog, 100 + i, CRect(x, y, x + 96, y + 32), "Profile " + std::to_string(i), 1, 1);
            dialog.GetPaintManager().AddControl(button);
            button->SetFont("Open Sans Semibold", 12, FontStyleRegular);
            button->SetImage("button.png", 4);
            controls.push_back(button);
        }
        surface = MRender::CreateARGB32Bitmap(kWidth, kHeight);
        dialog.GetPaintManager().PaintInto(surface, client);
    }
    ~Scene()
    {
        dialog.DestroyWindow();
        Ui::CloseWindowSystem();
    }

    Dialog dialog;
    std::vector<MControl*> controls;
    CRect client { 0, 0, kWidth, kHeight };
    Image surface;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void FullRepaint(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        scene.dialog.GetPaintManager().PaintInto(scene.surface, scene.client);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

void SingleControlRepaint(benchmark::State& state)
{
    Scene& scene = TheScene();
    MControl* control = scene.controls[55];
    for (auto _ : state) {
        control->UpdateControl(FALSE);
        scene.dialog.GetPaintManager().PaintInto(scene.surface, control->GetRect());
    }
}
BENCHMARK(SingleControlRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
