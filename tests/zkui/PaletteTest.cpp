/*
 * Tests the colour controls on a dialog whose client starts at screen (100, 100): HSL conversion,
 * the picture palette and the wheel, the shade bar, the swatch row and the HSL field with its
 * lightness bar. Screen converts client points for the input simulator, and PumpReady after each
 * click or move lets the dialog dispatch them. Picked colours are checked against what the window
 * shows, read back by painting the dialog, and against the notifications PaletteDialog records.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/colour/CColorSelect.h"
#include "zkui/controls/colour/CirclePalette.h"
#include "zkui/controls/colour/ColorHsl.h"
#include "zkui/controls/colour/MPalette.h"
#include "zkui/controls/colour/MPaletteBar.h"
#include "zkui/controls/colour/PicturePalette.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

#include <memory>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

// The dialog sits at (100, 100) on the screen.
const CPoint kOrigin { 100, 100 };

// Holds only the code and lParam. The defaulted == lets whole vectors of notices be compared.
struct Notice {
    UINT code;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
};

class PaletteDialog : public PaintedDialog {
public:
    PaletteDialog() { CreateAt({ kOrigin.x, kOrigin.y, kOrigin.x + 500, kOrigin.y + 400 }); }

    // Records every notification, dropping the id and wParam.
    LRESULT OnMessage(UINT, UINT code, WPARAM, LPARAM lParam) override
    {
        notices.push_back({ code, lParam });
        return 0;
    }

    // What the window shows at a client point, as a COLORREF.
    COLORREF Shown(CPoint point) { return ColorRefOf(MRender::GetPixel(Paint(), point.x, point.y)); }

    std::vector<Notice> notices;
};

// Adds kOrigin to turn a client point into the screen point the input simulator takes.
POINT Screen(CPoint client) { return { kOrigin.x + client.x, kOrigin.y + client.y }; }

class Palettes : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // A 16 × 8 picture of 4 × 4 blocks, each its own colour, stretched to twice
        // its size by the control.
        const std::string folder = FreshFolder("palette-skins");
        Image picture = MRender::CreateARGB32Bitmap(16, 8);
        HDC dc = MRender::CreateDC(picture);
        // Block (bx, by) gets red 0x20 + bx × 0x30, green 0x10 + by × 0x80 and blue 0x47. Block
        // (3, 0) is 0xFFB01047, which as a COLORREF is 0x4710B0.
        for (int by = 0; by < 2; ++by)
            for (int bx = 0; bx < 4; ++bx)
                MRender::ReplaceRect(dc, CRect(bx * 4, by * 4, bx * 4 + 4, by * 4 + 4),
                    0xFF000000u | static_cast<ARGB>(0x20 + bx * 0x30) << 16 | static_cast<ARGB>(0x10 + by * 0x80) << 8 | 0x47);
        MRender::FreeDC(dc);
        MRender::SaveBitmapToFile(picture, folder + "blocks.png");
        // Set before the dialog is made, so controls load blocks.png from this folder.
        PaintManager::SetSkinFolder(folder);
        m_dialog = std::make_unique<PaletteDialog>();
    }

    void TearDown() override
    {
        // The dialog goes before the skin folder is cleared.
        m_dialog.reset();
        PaintManager::SetSkinFolder("");
        HeadlessTest::TearDown();
    }

    std::unique_ptr<PaletteDialog> m_dialog;
};

TEST(ColorHsl, ConvertsBothWays)
{
    struct Case {
        COLORREF colour;
        Hsl hsl;
    };
    // Hue runs from 0 to 360, while saturation and lightness run from 0 to 200; COLORREF keeps red
    // in the lowest byte.
    const Case cases[] = {
        { 0x0000FF, { 0, 200, 100 } },
        { 0x00FF00, { 120, 200, 100 } },
        { 0xFF0000, { 240, 200, 100 } },
        { 0xFFFFFF, { 0, 0, 200 } },
        { 0x000000, { 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RgbToHsl(c.colour), c.hsl) << std::hex << c.colour;
        EXPECT_EQ(HslToRgb(c.hsl.h, c.hsl.s, c.hsl.l), c.colour) << std::hex << c.colour;
    }
    EXPECT_EQ(HslToRgb(180, 0, 100), 0x7F7F7Fu) << "grey is the floor of l × 255";
    // Red 0xFF, green 0xE1 and blue 0 give a hue of 60 × 225 / 255 ≈ 52.9, kept as 52.
    EXPECT_EQ(RgbToHsl(0x00E1FF), (Hsl { 52, 200, 100 }));
}

TEST_F(Palettes, TheRingPicksExactlyTheColourTheWindowShowsUnderIt)
{
    // The 32 × 16 control shows the 16 × 8 picture at twice its size.
    auto* palette = dynamic_cast<PicturePalette*>(m_dialog->CreateControl("PicturePalette", 39, { 40, 40, 72, 56 }));
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->SetImage("blocks.png", 1));
    PumpReady();
    for (CPoint at : { CPoint(41, 41), CPoint(50, 43), CPoint(60, 50), CPoint(71, 55), CPoint(66, 44) }) {
        m_dialog->notices.clear();
        Ui::Input().Click(Screen(at));
        PumpReady();
        const COLORREF shown = m_dialog->Shown(at);
        EXPECT_EQ(palette->GetSelectColor(), shown) << at.x << "," << at.y;
        EXPECT_EQ(m_dialog->notices, (std::vector<Notice> { { MCTL_COLORCHANGED, static_cast<LPARAM>(shown) } }));
        // The ring is centred on the point clicked.
        EXPECT_EQ(palette->GetThumbRect().CenterPoint(), at);
    }
    EXPECT_EQ(palette->GetSelectColor(), 0x4710B0u) << "the block at (66, 44): red 0x20 + 3 × 0x30, green 0x10";
}

TEST_F(Palettes, ADragFollowsThePointerAndAClickOnTheRingRaisesNothing)
{
    auto* palette = dynamic_cast<PicturePalette*>(m_dialog->CreateControl("PicturePalette", 39, { 40, 40, 72, 56 }));
    ASSERT_TRUE(palette->SetImage("blocks.png", 1));
    PumpReady();
    // The first click picks the block at (44, 44); clicking the same point again must raise
    // nothing.
    Ui::Input().Click(Screen({ 44, 44 }));
    PumpReady();
    m_dialog->notices.clear();
    Ui::Input().Click(Screen({ 44, 44 }));
    PumpReady();
    EXPECT_TRUE(m_dialog->notices.empty());

    Ui::Input().MoveMouse(Screen({ 44, 44 }));
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    Ui::Input().MoveMouse(Screen({ 47, 46 }));
    PumpReady();
    EXPECT_TRUE(m_dialog->notices.empty()) << "a steady hand moves nothing";
    Ui::Input().MoveMouse(Screen({ 60, 52 }));
    PumpReady();
    Ui::Input().MoveMouse(Screen({ 200, 52 }));
    PumpReady();
    // Only one colour change comes from the whole drag.
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
    ASSERT_EQ(m_dialog->notices.size(), 1u);
    EXPECT_EQ(palette->GetThumbRect().CenterPoint(), CPoint(60, 52)) << "the ring stays on the picture";
    EXPECT_EQ(palette->GetSelectColor(), m_dialog->Shown({ 60, 52 }));
    // Releasing the button returns the palette to idle.
    EXPECT_EQ(palette->GetState(), PicturePalette::StateIdle);
}

TEST_F(Palettes, TheShadeBarsEndsAreTheFullAndTheGreyShadeOfTheHue)
{
    // A 200-pixel-tall bar: saturation is 199 at the top row and falls by one per row, so offset
    // 100 gives 99 and offset 199 gives 0. x plays no part.
    auto* bar = dynamic_cast<MPaletteBar*>(m_dialog->CreateControl("MPaletteBar", 40, { 100, 100, 140, 300 }));
    ASSERT_NE(bar, nullptr);
    bar->SetSelectColor(0x00E1FF);
    EXPECT_EQ(bar->GetHsl(), (Hsl { 52, 200, 100 }));
    PumpReady();
    struct Case {
        CPoint at;
        COLORREF expected;
    };
    const Case cases[] = {
        { { 100, 100 }, HslToRgb(52, 199, 100) },
        { { 139, 100 }, HslToRgb(52, 199, 100) },
        { { 120, 200 }, HslToRgb(52, 99, 100) },
        { { 120, 299 }, HslToRgb(52, 0, 100) },
    };
    for (const Case& c : cases) {
        m_dialog->notices.clear();
        Ui::Input().Click(Screen(c.at));
        PumpReady();
        EXPECT_EQ(bar->GetSelectColor(), c.expected) << c.at.y;
        EXPECT_EQ(m_dialog->Shown(c.at), c.expected) << c.at.y;
        EXPECT_EQ(m_dialog->notices, (std::vector<Notice> { { MCTL_CLICKED, 0 } }));
    }
    bar->SetSelectColor(0x123456);
    EXPECT_EQ(bar->GetSelectColor(), 0x123456u);
    // A colour set directly moves the thumb to (0, 0), in bar-local coordinates.
    EXPECT_EQ(bar->GetThumbPoint(), CPoint(0, 0));
}

TEST_F(Palettes, BlackGivesANearBlackBarNeverATransparentOne)
{
    auto* bar = dynamic_cast<MPaletteBar*>(m_dialog->CreateControl("MPaletteBar", 40, { 100, 100, 140, 300 }));
    bar->SetSelectColor(0x000000);
    EXPECT_EQ(bar->GetHsl(), (Hsl { 0, 0, 0 }));
    // Every row gives 0x000001, whatever the row.
    for (CPoint at : { CPoint(100, 100), CPoint(120, 200), CPoint(139, 299) })
        EXPECT_EQ(bar->ColourAt(at), 0x000001u) << at.y;
}

TEST_F(Palettes, ABarDragThatLeavesTheBarHoldsTheThumbUntilItComesBack)
{
    auto* bar = dynamic_cast<MPaletteBar*>(m_dialog->CreateControl("MPaletteBar", 40, { 100, 100, 140, 300 }));
    PumpReady();
    Ui::Input().MoveMouse(Screen({ 110, 150 }));
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    PumpReady();
    Ui::Input().MoveMouse(Screen({ 112, 160 }));
    PumpReady();
    // The thumb is bar-local: screen (112, 160) is (12, 60) in the bar.
    EXPECT_EQ(bar->GetThumbPoint(), CPoint(12, 60));
    Ui::Input().MoveMouse(Screen({ 300, 180 }));
    PumpReady();
    EXPECT_EQ(bar->GetThumbPoint(), CPoint(12, 60));
    Ui::Input().MoveMouse(Screen({ 120, 250 }));
    PumpReady();
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
    EXPECT_EQ(bar->GetThumbPoint(), CPoint(20, 150));
    // Two colour changes, then a click on release. The move off the bar left the thumb where it
    // was.
    EXPECT_EQ(m_dialog->notices, (std::vector<Notice> { { MCTL_COLORCHANGED, 0 }, { MCTL_COLORCHANGED, 0 }, { MCTL_CLICKED, 0 } }));
    EXPECT_EQ(bar->GetSelectColor(), m_dialog->Shown({ 120, 250 }));
}

TEST_F(Palettes, TheWheelKeepsItsRingInsideTheRim)
{
    // A 32 × 32 wheel. The first two clicks are near its corners, outside the circle.
    auto* wheel = dynamic_cast<CirclePalette*>(m_dialog->CreateControl("CirclePalette", 41, { 200, 40, 232, 72 }));
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(wheel->SetImage("blocks.png", 1));
    PumpReady();
    for (CPoint at : { CPoint(201, 41), CPoint(231, 70), CPoint(216, 56) }) {
        m_dialog->notices.clear();
        Ui::Input().Click(Screen(at));
        PumpReady();
        const CPoint ring = wheel->GetThumbRect().CenterPoint();
        // A ring clicked outside the rim is brought back within the radius.
        EXPECT_LE(wheel->GetDistanse(ring), wheel->GetRadius()) << at.x << "," << at.y;
        EXPECT_EQ(wheel->GetSelectColor(), m_dialog->Shown(ring));
        EXPECT_EQ(m_dialog->notices, (std::vector<Notice> { { MCTL_COLORCHANGED, static_cast<LPARAM>(wheel->GetSelectColor()) } }));
    }
}

TEST_F(Palettes, ASwatchRowReportsTheChosenSwatchsColour)
{
    auto* row = dynamic_cast<CColorSelect*>(m_dialog->CreateControl("CColorSelect", 42, { 20, 200, 300, 230 }));
    ASSERT_NE(row, nullptr);
    PumpReady();
    Ui::Input().Click(Screen(row->SwatchRect(3).CenterPoint()));
    PumpReady();
    EXPECT_EQ(row->GetColorIndex(), 3);
    EXPECT_EQ(m_dialog->notices, (std::vector<Notice> { { MCTL_COLORCHANGED, static_cast<LPARAM>(row->GetColors()[3]) } }));
    EXPECT_EQ(m_dialog->Shown(row->SwatchRect(3).CenterPoint()), row->GetColors()[3]);

    // Selecting a colour from the row selects its index. An unknown colour is kept as the colour
    // but leaves the index alone, and an index of 99 is ignored.
    row->SetSelectColor(row->GetColors()[5]);
    EXPECT_EQ(row->GetColorIndex(), 5);
    row->SetSelectColor(0x123456);
    EXPECT_EQ(row->GetColorIndex(), 5);
    EXPECT_EQ(row->GetSelectColor(), 0x123456u);
    row->SetColorIndex(99);
    EXPECT_EQ(row->GetColorIndex(), 5);
}

TEST_F(Palettes, TheFieldPicksHueAndSaturationAndTheBarLightness)
{
    // The field starts at hue 180, saturation 200 and lightness 120.
    auto* palette = dynamic_cast<MPalette*>(m_dialog->CreateControl("MPalette", 620, { 20, 240, 264, 390 }));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetHsl(), (Hsl { 180, 200, 120 }));
    PumpReady();
    const CRect field = palette->FieldRect();
    const CRect bar = palette->BarRect();
    struct Case {
        CPoint at;
        Hsl expected;
    };
    // In the field, x maps hue from 0 to 360 across Width() − 1, and y maps saturation from 200 at
    // the top to 0 at the bottom. One third across gives 120. The bar keeps hue and saturation and
    // maps lightness from 200 at the top to 0 at the bottom.
    const Case cases[] = {
        { field.TopLeft(), { 0, 200, 120 } },
        { { field.right - 1, field.bottom - 1 }, { 360, 0, 120 } },
        { { field.left + (field.Width() - 1) / 3, field.top }, { 120, 200, 120 } },
        { { bar.CenterPoint().x, bar.bottom - 1 }, { 120, 200, 0 } },
        { { bar.CenterPoint().x, bar.top }, { 120, 200, 200 } },
    };
    for (const Case& c : cases) {
        m_dialog->notices.clear();
        Ui::Input().Click(Screen(c.at));
        PumpReady();
        EXPECT_EQ(palette->GetHsl(), c.expected) << c.at.x << "," << c.at.y;
        const COLORREF colour = HslToRgb(c.expected.h, c.expected.s, c.expected.l);
        EXPECT_EQ(m_dialog->notices, (std::vector<Notice> { { MCTL_COLORCHANGED, static_cast<LPARAM>(colour) } }));
    }
    // Half lightness: the field shows exactly the colours it picks.
    EXPECT_LE(ColourDistance(ArgbFromColorRef(m_dialog->Shown({ field.left + 40, field.top + 30 }), 0xFF),
                  ArgbFromColorRef(HslToRgb(40 * 360 / (field.Width() - 1), 200 - 30 * 200 / (field.Height() - 1), 100), 0xFF)),
        2);
}

} // namespace
