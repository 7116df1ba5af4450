// Menus, the balloon tip and the colour pickers on a real (virtual) X server with the
// suite's skins: the pointer opens a sub-menu by resting on its row and chooses from
// it, and picks a colour from the spectrum. Screenshots land in the test artifacts.
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/SteppedDialog.h"
#include "tests/zkui/XServerTest.h"
#include "zkui/controls/colour/CColorCombo.h"
#include "zkui/controls/colour/CColorPalette.h"
#include "zkui/controls/colour/CColorSelect.h"
#include "zkui/controls/colour/CirclePalette.h"
#include "zkui/controls/colour/MPalette.h"
#include "zkui/controls/colour/MPaletteBar.h"
#include "zkui/controls/colour/PicturePalette.h"
#include "zkui/controls/menu/MenuItem.h"
#include "zkui/controls/menu/VantorMenuWnd.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/paint/MAirBladder.h"
#include "zkui/render/MRender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

// Step count at or past which the default case cancels the dialog, so a menu or colour event that
// never arrives ends the run with a result other than IDOK instead of hanging.
constexpr int kGiveUpStep = 80;
// Screen position of the dialog's top-left corner as passed to Run; OpenMenus places both menus
// relative to it.
const CPoint kOrigin { 60, 60 };
constexpr int kWidth = 900;
constexpr int kHeight = 560;
// The two menus are created with these as their notification messages, so OnWindowMessage can tell
// a choice from either menu apart from all other window messages.
constexpr UINT kMenuMessage = 7643;
constexpr UINT kSubMenuMessage = 1625;

// kSpectrum is the id OnMessage filters colour changes by, and kRightButton is the only menu
// choice the test expects to see recorded.
enum Id : UINT {
    kSpectrum = 39,
    kShades = 40,
    kWheel = 41,
    kSwatches = 42,
    kField = 620,
    kCombo = 43,
    kAddLight = 100,
    kSaveFirst = 201,
    kMouse = 300,
    kLeftButton = 650,
    kRightButton = 652,
};

class MenuGallery : public ZkuiTest::SteppedDialog {
public:
    // Lays the pickers out in client coordinates; the spectrum at (20,48)-(260,168) contains the
    // point (80,70) that OnStep later clicks and reads back. The combo is constructed directly and
    // registered with AddControl instead of being made by class name.
    void InitUI(CRect) override
    {
        GetPaintManager().SetBackColor(0x241D1B, 0x4A3D3A);
        Label({ 20, 16, 300, 40 }, "Picture palette and shades");
        auto* spectrum = Add<PicturePalette>("PicturePalette", kSpectrum, { 20, 48, 260, 168 });
        spectrum->SetImage("img_palette_spectrum.png", 1);
        Add<MPaletteBar>("MPaletteBar", kShades, { 276, 48, 316, 168 })->SetSelectColor(0x00E1FF);
        Label({ 20, 190, 300, 214 }, "Colour wheel, field, swatches");
        Add<CirclePalette>("CirclePalette", kWheel, { 20, 222, 140, 342 });
        Add<MPalette>("MPalette", kField, { 156, 222, 400, 342 });
        Add<CColorSelect>("CColorSelect", kSwatches, { 20, 362, 300, 390 });
        auto* combo = new CColorCombo(this, kCombo, { 320, 362, 400, 390 }, "", TRUE, TRUE);
        GetPaintManager().AddControl(combo);
        combo->SetAreaColor(0x00A5FF);
        Label({ 470, 330, 800, 354 }, "Composite picker");
        Add<CColorPalette>("CColorPalette", 44, { 470, 362, 880, 544 });
    }

    // Records the item id carried in lParam for each click notification from either menu, then
    // passes every message, recorded or not, to MDialog so normal handling still runs.
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if ((msg == kMenuMessage || msg == kSubMenuMessage) && wParam == MCTL_CLICKED)
            chosen.push_back(static_cast<UINT>(lParam));
        return MDialog::OnWindowMessage(msg, wParam, lParam);
    }

    // When the spectrum reports a new colour, stores it for the test and shows it on the shade
    // bar; other notifications are ignored, and every one returns 0.
    LRESULT OnMessage(UINT id, UINT code, WPARAM, LPARAM lParam) override
    {
        if (id == kSpectrum && code == MCTL_COLORCHANGED) {
            picked = static_cast<COLORREF>(lParam);
            Find<MPaletteBar>(kShades)->SetSelectColor(picked);
        }
        return 0;
    }

    // One case runs per step, and the steps in between fall to the default: tip at 2, menus at 3,
    // pointer on a plain row at 5, then on the sub-menu's row at 7, so the sub-menu is opened by
    // the pointer resting there rather than by a click.
    void OnStep(int step) override
    {
        switch (step) {
        case 2:
            GetPaintManager().SetAirBladderMsg("Choose the colour of the keys", { 360, 394 }, AirBladderSticky, AirBladderInfo);
            break;
        case 3:
            OpenMenus();
            break;
        case 5:
            Ui::Input().MoveMouse(ItemOnScreen(*m_menu, kAddLight));
            break;
        case 7:
            Ui::Input().MoveMouse(ItemOnScreen(*m_menu, kMouse));
            break;
        case 10:
            // While the wait holds this step the sub-menu's visibility is polled; afterwards it is
            // read again and stored, so the test asserts what was actually seen.
            if (Awaiting(Ui::IsWindowVisible(m_subMenu->GetSafeHwnd())))
                break;
            subMenuShown = Ui::IsWindowVisible(m_subMenu->GetSafeHwnd());
            Ui::Input().MoveMouse(ItemOnScreen(*m_subMenu, kRightButton));
            break;
        case 12:
            // The screenshot is taken before the click, while both menus are still open.
            Keep("zkui_menu_gallery.png");
            Ui::Input().Click(ItemOnScreen(*m_subMenu, kRightButton));
            break;
        case 14:
            // IsWindow rather than visibility: a choice must destroy both menu windows, not just
            // hide them.
            if (Awaiting(!Ui::IsWindow(m_menu->GetSafeHwnd()) && !Ui::IsWindow(m_subMenu->GetSafeHwnd())))
                break;
            menusClosed = !Ui::IsWindow(m_menu->GetSafeHwnd()) && !Ui::IsWindow(m_subMenu->GetSafeHwnd());
            // (80,70) lies inside the spectrum, so this click should raise MCTL_COLORCHANGED from
            // it.
            Ui::Input().Click(OnScreen({ 80, 70 }));
            break;
        case 16:
            // picked starts at 0xFFFFFFFF, which here means no colour has been reported yet.
            if (Awaiting(picked != 0xFFFFFFFF))
                break;
            Keep("zkui_picker_gallery.png");
            // Reads the screen at the clicked point so the test can compare it with the colour the
            // spectrum reported.
            shownAtPick = ShownAt({ 80, 70 });
            DoOK();
            break;
        default:
            if (step >= kGiveUpStep)
                DoCancel();
            break;
        }
    }

    // Both menus are created at the same point, 470 right of and 40 below kOrigin, i.e. (530,100).
    // The sub-menu is filled first and only attached to the "Mouse function" row through
    // SetPopupMenu; just the top menu is shown. Items 201 to 203 are checkable with the middle one
    // checked, and 301 is disabled, so the screenshot holds each row state.
    void OpenMenus()
    {
        const CPoint at(kOrigin.x + 470, kOrigin.y + 40);
        m_menu = std::make_unique<VantorMenuWnd>(this);
        m_menu->Create(GetSafeHwnd(), at, kMenuMessage, "img_menu_bkg.png", 30, 230, 1);
        m_menu->AddMenu("Add Light", kAddLight, "menu_icon_addlight.png");
        m_menu->AddSeparator(110);
        for (UINT i = 0; i < 3; ++i) {
            m_menu->AddMenu("Save to custom mode " + std::to_string(i + 1), kSaveFirst + i, "menu_icon_savelight.png");
            m_menu->GetItem(kSaveFirst + i)->SetCheckable(TRUE);
        }
        m_menu->GetItem(kSaveFirst + 1)->SetCheck(1);
        m_menu->AddMenu("Mouse function", kMouse, "", 1);
        m_menu->AddMenu("Not available", 301);
        m_menu->GetItem(301)->SetEnabled(FALSE);

        m_subMenu = std::make_unique<VantorMenuWnd>(this);
        m_subMenu->Create(GetSafeHwnd(), at, kSubMenuMessage, "img_menubkg.png", 30, 160, 1);
        m_subMenu->AddMenu("Left Button", kLeftButton);
        m_subMenu->AddMenu("Right Button", kRightButton);
        m_subMenu->AddMenu("Middle Button", 651);
        m_menu->GetItem(kMouse)->SetPopupMenu(m_subMenu.get());
        m_menu->ShowWindow(Ui::SW_SHOW);
        m_menu->UpdateWindow();
    }

    // Aims 40 pixels in from the row's left edge at its vertical centre, then converts from the
    // menu's client to screen coordinates; for a row (0,30)-(230,60) that is client (40,45).
    static POINT ItemOnScreen(MenuWnd& menu, UINT id)
    {
        const CRect row = menu.GetItem(id)->GetRect();
        POINT point { row.left + 40, row.CenterPoint().y };
        Ui::ClientToScreen(menu.GetSafeHwnd(), &point);
        return point;
    }

    // Captures one screen pixel at the client point and converts it from ARGB to a COLORREF, the
    // form picked is stored in, so the two compare directly.
    COLORREF ShownAt(CPoint client)
    {
        const CPoint at = OnScreen(client);
        cairo_surface_t* screen = Ui::CaptureScreen({ at.x, at.y, at.x + 1, at.y + 1 });
        Image image = MRender::WrapSurface(screen);
        cairo_surface_destroy(screen);
        return ColorRefOf(MRender::GetPixel(image, 0, 0));
    }

    // Only screenshots actually written are counted; the test expects exactly two.
    void Keep(const std::string& name)
    {
        if (const std::string path = Shoot(name); !path.empty())
            shots.push_back(path);
    }

    // Returns null when the control the factory creates is not a T.
    template <typename T> T* Add(const char* className, UINT id, CRect rect)
    {
        return dynamic_cast<T*>(CreateControl(className, id, rect));
    }

    // Labels get id 0, since nothing here looks them up.
    void Label(CRect rect, const std::string& text)
    {
        auto* label = Add<MText>("MText", 0, rect);
        label->SetTitle(text);
        label->SetFont("Open Sans Semibold", 13, FontStyleRegular);
        label->SetTextColor(0xFFA0A0A0);
    }

    // Results read by the test body after Run returns.
    bool subMenuShown = false;
    bool menusClosed = false;
    std::vector<UINT> chosen;
    COLORREF picked = 0xFFFFFFFF;
    COLORREF shownAtPick = 0;
    std::vector<std::string> shots;

private:
    // The dialog owns both menus; the objects outlive their windows, so step 14 can still ask for
    // their handles.
    std::unique_ptr<VantorMenuWnd> m_menu;
    std::unique_ptr<VantorMenuWnd> m_subMenu;
};

} // namespace

using GtkMenuGallery = ZkuiTest::XServerTest;

TEST_F(GtkMenuGallery, TheUserOpensASubMenuChoosesFromItAndPicksAColour)
{
    MenuGallery gallery;
    // Run returns IDOK only after step 16 completes; the give-up path cancels.
    EXPECT_EQ(gallery.Run("Vantor menu gallery", CRect(kOrigin.x, kOrigin.y, kOrigin.x + kWidth, kOrigin.y + kHeight)), Ui::IDOK);
    EXPECT_TRUE(gallery.subMenuShown) << "resting on the row opens its sub-menu";
    EXPECT_EQ(gallery.chosen, std::vector<UINT> { kRightButton });
    EXPECT_TRUE(gallery.menusClosed) << "a choice closes the menu and its sub-menu";
    EXPECT_EQ(gallery.picked, gallery.shownAtPick) << "the colour picked is the one the screen shows";
    EXPECT_EQ(gallery.shots.size(), 2u);
}
