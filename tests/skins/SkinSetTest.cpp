#include "tests/skins/SkinImageProbe.h"
#include "tools/skin-render/Palette.h"
#include "tools/skin-render/SkinTable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const SkinTable& ShippedTable()
{
    static const SkinTable table = ReadSkinTable(SKIN_TABLE_FILE);
    return table;
}

} // namespace

TEST(SkinSet, TheTableReadsWhole)
{
    EXPECT_EQ(ShippedTable().error, "");
    EXPECT_FALSE(ShippedTable().entries.empty());
}

// Every image of the table exists after a build, as wide as its frames side by side and
// as high as one frame, and no frame is empty: a control would show nothing in that state.
TEST(SkinSet, EveryImageHasItsSizeAndInkInEveryFrame)
{
    for (const SkinEntry& entry : ShippedTable().entries) {
        SCOPED_TRACE(entry.name);
        SkinSurface image = LoadSkinImage(std::filesystem::path(SKIN_FOLDER) / entry.name);
        ASSERT_TRUE(image) << "not rendered or not readable";
        SkinImageProbe probe(image.get());
        EXPECT_EQ(probe.Width(), entry.frameWidth * entry.frames);
        EXPECT_EQ(probe.Height(), entry.frameHeight);
        if (probe.Width() != entry.StripWidth() || probe.Height() != entry.frameHeight)
            continue;
        for (int frame = 0; frame < entry.frames; ++frame)
            EXPECT_TRUE(probe.AnyInkIn(frame * entry.frameWidth, 0, entry.frameWidth, entry.frameHeight))
                << "frame " << frame << " is blank";
    }
}

// Strips whose frames are states must show each state differently; two equal frames
// mean a state the user cannot see.
TEST(SkinSet, StateFramesDifferFromEachOther)
{
    for (const SkinEntry& entry : ShippedTable().entries) {
        if (entry.frames < 2)
            continue;
        SCOPED_TRACE(entry.name);
        SkinSurface image = LoadSkinImage(std::filesystem::path(SKIN_FOLDER) / entry.name);
        ASSERT_TRUE(image);
        SkinImageProbe probe(image.get());
        for (int a = 0; a < entry.frames; ++a) {
            for (int b = a + 1; b < entry.frames; ++b) {
                bool same = true;
                for (int y = 0; y < entry.frameHeight && same; ++y) {
                    for (int x = 0; x < entry.frameWidth && same; ++x)
                        same = probe.PremultipliedAt(a * entry.frameWidth + x, y) ==
                               probe.PremultipliedAt(b * entry.frameWidth + x, y);
                }
                EXPECT_FALSE(same) << "frames " << a << " and " << b << " are the same";
            }
        }
    }
}

// The macro editor's background frames its two sides as panels; every control the
// editor lays over it (where the window's layout puts it) stands inside a panel with
// some room, never on or beside a panel's edge line.
TEST(SkinSet, TheMacroEditorsControlsStandClearOfItsPanelEdges)
{
    constexpr int kRoom = 3;
    struct Placed {
        const char* what;
        int left, top, right, bottom;
    };
    const Placed controls[] = {
        { "name edit", 40, 80, 370, 127 },
        { "step list", 46, 140, 371, 350 },
        { "record button", 130, 360, 290, 396 },
        { "heading Record Options", 390, 100, 590, 136 },
        { "check boxes", 410, 150, 570, 252 },
        { "heading Execute Options", 600, 100, 800, 136 },
        { "repeat rows", 620, 150, 810, 216 },
    };
    SkinSurface image = LoadSkinImage(std::filesystem::path(SKIN_FOLDER) / "img_macrobkg.png");
    ASSERT_TRUE(image);
    SkinImageProbe probe(image.get());
    for (const Placed& control : controls) {
        SCOPED_TRACE(control.what);
        const int y = (control.top + control.bottom) / 2;
        for (int x = control.left - kRoom; x < control.right + kRoom; ++x)
            EXPECT_NE(probe.PremultipliedAt(x, y), Palette::kHairline) << "a panel edge at x " << x;
    }
}
