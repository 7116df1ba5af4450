// Painting a full-size dialog of real controls with the suite's skins: the skinned
// buttons are cached, so a frame costs the background, one copy per button and the
// texts and sliders; a single control costs its own drawing and the controls above it.
#include "platform/ui/WindowSystem.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/core/MDialog.h"
#include "zkui/render/MRender.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

using namespace ZKUI;
namespace Ui = Platform::Ui;

namespace {

constexpr int kWidth = 1060;
constexpr int kHeight = 720;
constexpr int kControls = 100;

class Dialog : public MDialog {};

// The families a configurator page mixes, each with the suite's own skin.
struct Family {
    const char* className;
    int width;
    int height;
};
constexpr Family kFamilies[] = {
    { "MButton", 96, 32 },
    { "CCheckButton", 96, 24 },
    { "CRadioButton", 96, 24 },
    { "CSelectButton", 96, 30 },
    { "CSwitchButton", 40, 24 },
    { "CColorButton", 24, 24 },
    { "CTextButton", 96, 24 },
    { "LightModeButton", 96, 28 },
    { "MText", 96, 24 },
    { "MSlider", 96, 44 },
};

struct Scene {
    Scene()
    {
        Ui::OpenWindowSystem(Ui::BackendKind::Headless);
        PaintManager::SetSkinFolder(VANTOR_SKIN_FOLDER);
        dialog.Create(nullptr, "Bench", Ui::WS_POPUP | Ui::WS_VISIBLE, 0, CRect(0, 0, kWidth, kHeight));
        for (int i = 0; i < kControls; ++i) {
            const Family& family = kFamilies[i % std::size(kFamilies)];
            const int x = 10 + (i % 10) * 104, y = 10 + (i / 10) * 70;
            MControl* control = dialog.CreateControl(family.className, 100 + i,
                CRect(x, y, x + family.width, y + family.height), "Profile " + std::to_string(i));
            if (auto* titled = dynamic_cast<MControlFont*>(control))
                titled->SetFont("Open Sans Semibold", 12, FontStyleRegular);
            if (auto* button = dynamic_cast<MButton*>(control); button && family.className == std::string("MButton"))
                button->SetImage("img_btn_turnoff.png", 4);
            controls.push_back(control);
        }
        surface = MRender::CreateARGB32Bitmap(kWidth, kHeight);
        dialog.GetPaintManager().PaintInto(surface, client);
    }
    ~Scene()
    {
        dialog.DestroyWindow();
        PaintManager::SetSkinFolder("");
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

// A window that has just opened, under the suite's background picture, which covers
// all of it: each frame goes to a fresh surface, as the first frame does.
struct PictureScene {
    PictureScene()
    {
        TheScene();
        dialog.Create(nullptr, "Bench", Ui::WS_POPUP | Ui::WS_VISIBLE, 0, client);
        if (auto* picture = dynamic_cast<MControlFont*>(dialog.CreateControl("MPicture", 1, client)))
            picture->SetImage("vantor_bkg.png", 1);
    }
    ~PictureScene() { dialog.DestroyWindow(); }

    Dialog dialog;
    CRect client { 0, 0, kWidth, kHeight };
};

void FirstFrameUnderTheBackgroundPicture(benchmark::State& state)
{
    static PictureScene scene;
    for (auto _ : state) {
        const Image surface = MRender::CreateARGB32Bitmap(kWidth, kHeight);
        scene.dialog.GetPaintManager().PaintInto(surface, scene.client);
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(FirstFrameUnderTheBackgroundPicture)->Unit(benchmark::kMicrosecond);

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

// The pointer entering and leaving a button: a state change repaints without
// re-rendering the cache.
void HoverRepaint(benchmark::State& state)
{
    Scene& scene = TheScene();
    MControl* button = scene.controls[50];
    const CRect rect = button->GetRect();
    const CPoint inside = rect.CenterPoint(), outside(rect.right + 2, rect.bottom + 2);
    bool in = false;
    for (auto _ : state) {
        in = !in;
        button->OnMouseMove(0, in ? inside : outside);
        scene.dialog.GetPaintManager().PaintInto(scene.surface, rect);
    }
}
BENCHMARK(HoverRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
