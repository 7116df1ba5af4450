// A skinned dialog painted by its paint manager on a real (virtual) X server: skins,
// Latin and Chinese labels, an area and the overlay message; a click switches a
// control's state. Screenshots land in the test artifacts folder.
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/support/Artifacts.h"
#include "zkui/controls/base/CArea.h"
#include "zkui/controls/base/MControlFont.h"
#include "zkui/core/MDialog.h"
#include "zkui/core/Manager.h"
#include "zkui/render/MRender.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Ui = Platform::Ui;
using namespace ZKUI;
using TestSupport::ArtifactPath;

namespace {

// OnTimer advances one step every 100 ms, so the give-up step of 50 is about five seconds.
constexpr UINT kStepTimer = 1;
constexpr UINT kStepMs = 100;
constexpr int kGiveUpStep = 50;
constexpr ARGB kAccent = 0xFF39A5FF;
constexpr ARGB kNormal = 0xFF2A2D37;

// A two-state toggle: the skin frame of its state with its title over it.
class Toggle : public MControlFont {
public:
    using MControlFont::MControlFont;
    // DrawCachedStates gets both looks from the lambda, which paints one state into its slot (the
    // skin frame numbered by that state, title centred over it); on picks which look is drawn.
    void DrawControl(HDC& dc, CRect) override
    {
        DrawCachedStates(dc, 2, on, [this](HDC cache, int state, CRect slot) {
            DrawImageFrame(cache, slot, state);
            MRender::DrawTextW(cache, slot, m_title, 0xFFE6E6E6, GetDrawFont(), AlignCenter, VAlignCenter);
        });
    }
    // Flips only when the release lands inside the control; the return is 1 either way.
    int OnControlLButtonUp(UINT, CPoint point) override
    {
        if (m_rect.PtInRect(point)) {
            on = !on;
            UpdateControl(FALSE);
        }
        return 1;
    }
    // 0 off, 1 on; it is also the index of the skin frame drawn.
    int on = 0;
};

class SkinnedDialog : public MDialog {
public:
    // Toggles are 120 by 36 at x 20, 150 and 280, y 40 to 76; the middle one is the click target
    // and the one Shoot samples.
    void InitUI(CRect client) override
    {
        PaintManager& manager = GetPaintManager();
        manager.SetBackColor(0x1D1B1B, 0x4A3D3A);
        auto* area = static_cast<CArea*>(CreateArea("CArea", 1, CRect(10, 10, client.right - 10, 120)));
        area->SetTransparent(0, 0, 0x483B38);
        area->SetFrame(TRUE, 0xFF3A3D4A);
        const char* titles[] = { "Game mode", "灯光效果", "Profile 3" };
        for (int i = 0; i < 3; ++i) {
            auto* toggle = new Toggle(this, 10 + i, CRect(20 + i * 130, 40, 140 + i * 130, 76), titles[i], 1, 1);
            manager.AddControl(toggle);
            toggle->SetFont("Open Sans Semibold", 14, FontStyleRegular);
            toggle->SetImage("toggle.png", 2);
            toggles.push_back(toggle);
        }
        SetMessage("Profile saved 配置已保存");
    }

    // Step 3 shoots the unclicked dialog; step 4 clicks screen (310,158), which is client (210,58)
    // inside the middle toggle for the window at (100,100). stepsSinceOn only counts once the
    // toggle reads on, and the third such step takes the second shot, leaving time for the repaint
    // to reach the screen; the step after that closes with IDOK.
    void OnTimer(UINT) override
    {
        ++step;
        if (step == 3) {
            first = Shoot("zkui_gtk_paint.png");
            // Shoot overwrites screenAtToggle on every call, so the first shot's value is copied
            // out before the second replaces it.
            firstScreen = screenAtToggle;
        } else if (step == 4)
            Ui::Input().Click({ 100 + 20 + 130 + 60, 100 + 58 });
        else if (step > 4 && toggles[1]->on && second.empty() && ++stepsSinceOn > 2)
            second = Shoot("zkui_gtk_paint_clicked.png");
        else if (!second.empty() || step >= kGiveUpStep)
            DoOK();
    }

    // Captures exactly the window's rectangle, 420 by 240, so shot pixels are client pixels; when
    // the file cannot be written it returns empty without sampling. (160,58) is 10 pixels inside
    // the middle toggle's left edge, in its fill, and is read both from the screen and from a
    // fresh paint into an offscreen bitmap.
    std::string Shoot(const std::string& name)
    {
        cairo_surface_t* screen = Ui::CaptureScreen({ 100, 100, 520, 340 });
        const std::string path = ArtifactPath(name);
        if (path.empty() || cairo_surface_write_to_png(screen, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(screen);
            return {};
        }
        const Image shot = MRender::WrapSurface(screen);
        cairo_surface_destroy(screen);
        screenAtToggle = MRender::GetPixel(shot, 150 + 10, 58);
        // The message box: 200 wide, centred, from 60 to 2 pixels above the bottom.
        overlayEdge = MRender::GetPixel(shot, 110, 200);
        overlayInside = MRender::GetPixel(shot, 300, 185);
        // What the paint manager makes of the window now, beside what the screen shows.
        Image painted = MRender::CreateARGB32Bitmap(420, 240);
        GetPaintManager().PaintInto(painted, CRect(0, 0, 420, 240));
        paintedAtToggle = MRender::GetPixel(painted, 150 + 10, 58);
        toggled = toggles[1]->on;
        return path;
    }

    int step = 0;
    int stepsSinceOn = 0;
    std::vector<Toggle*> toggles;
    std::string first;
    std::string second;
    ARGB screenAtToggle = 0;
    ARGB firstScreen = 0;
    ARGB paintedAtToggle = 0;
    ARGB overlayEdge = 0;
    ARGB overlayInside = 0;
    int toggled = 0;
};

// A two-frame strip: frame 0 at x 0 to 120 in kNormal with a border, frame 1 at x 120 to 240
// filled with kAccent, matching the toggle's off and on states.
void WriteToggleSkin(const std::string& folder)
{
    Image strip = MRender::CreateARGB32Bitmap(240, 36);
    HDC dc = MRender::CreateDC(strip);
    MRender::DrawRoundRectange(dc, 0, 0, 120, 36, 4, 0xFF3A3D4A, 1, true, kNormal);
    MRender::DrawRoundRectange(dc, 120, 0, 120, 36, 4, kAccent, 1, true, kAccent);
    MRender::FreeDC(dc);
    MRender::SaveBitmapToFile(strip, folder + "toggle.png");
}

} // namespace

TEST(GtkPaint, ASkinnedDialogShowsItsControlsAndTextsAndAClickSwitchesAState)
{
    // The test needs a real X display and skips without one.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    // The skins go to a temporary folder, and the global skin folder points there before any
    // dialog loads toggle.png; it is reset at the end.
    const std::string folder = (std::filesystem::path(::testing::TempDir()) / "zkui-gtk-skins/").string();
    std::filesystem::create_directories(folder);
    WriteToggleSkin(folder);
    PaintManager::SetSkinFolder(folder);
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    {
        SkinnedDialog dialog;
        ASSERT_NE(dialog.Create(nullptr, "Vantor paint test", Ui::WS_POPUP | Ui::WS_VISIBLE, 0, CRect(100, 100, 520, 340)),
            nullptr);
        dialog.SetTimer(kStepTimer, kStepMs);
        EXPECT_EQ(dialog.ShowModal(Ui::SW_SHOW), Ui::IDOK);
        EXPECT_EQ(dialog.firstScreen, kNormal) << "the screen shows the painted dialog";
        EXPECT_EQ(dialog.toggled, 1) << "the click reached the middle toggle";
        EXPECT_EQ(dialog.paintedAtToggle, kAccent) << "its checked frame is painted";
        EXPECT_EQ(dialog.screenAtToggle, kAccent) << "and reaches the screen";
        EXPECT_EQ(dialog.overlayEdge, 0xFFE6E6E6u) << "the message box's rim";
        EXPECT_EQ(dialog.overlayInside, 0xFFFEFEFEu) << "the message box";
        EXPECT_FALSE(dialog.first.empty());
        EXPECT_FALSE(dialog.second.empty());
        std::printf("screenshots: %s %s\n", dialog.first.c_str(), dialog.second.c_str());
    }
    Ui::CloseWindowSystem();
    PaintManager::SetSkinFolder("");
}
