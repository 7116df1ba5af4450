/*
 * Checks how skin images, library resources and fonts are loaded and shared. Controls that ask for
 * the same file get one cached entry whose frame layout is fixed by the first caller, and a failed
 * load is not cached. A prefetch worker started for a folder can supply an image after its file is
 * deleted, while broken or absent files still fail. Further tests check the built-in scroll
 * strips, looking up font faces by name, and drawing Chinese text through a fallback font.
 */
#include "tests/zkui/PaintedDialog.h"
#include "zkui/render/Resources.h"
#include "zkui/render/SkinPrefetch.h"

#include <filesystem>
#include <fstream>

using namespace ZkuiTest;

namespace {

class Skins : public HeadlessTest {};

// Fills the strip with one opaque colour; the ASSERT ends only this helper when saving fails.
void WriteStrip(const std::string& path, int width, int height)
{
    Image strip = MRender::CreateARGB32Bitmap(width, height);
    HDC dc = MRender::CreateDC(strip);
    MRender::ReplaceRect(dc, CRect(0, 0, width, height), 0xFF39A5FF);
    MRender::FreeDC(dc);
    ASSERT_TRUE(MRender::SaveBitmapToFile(strip, path));
}

// A strip whose every column has its own colour, so that a shifted or mangled decode shows.
Image WriteGradient(const std::string& path, int width, int height)
{
    Image strip = MRender::CreateARGB32Bitmap(width, height);
    HDC dc = MRender::CreateDC(strip);
    for (int x = 0; x < width; ++x)
        MRender::ReplaceRect(dc, CRect(x, 0, x + 1, height), 0xFF000000u | (x * 4u << 16) | (255u - x * 4u));
    MRender::FreeDC(dc);
    EXPECT_TRUE(MRender::SaveBitmapToFile(strip, path));
    // Returns the file as decoded from disk, the reference that a served image must match pixel
    // for pixel.
    return MRender::LoadImageFromFile(path);
}

// Renders text black on white and returns the surface.
Image RenderText(const std::string& text, const std::string& face)
{
    Image surface = MRender::CreateARGB32Bitmap(200, 40);
    HDC dc = MRender::CreateDC(surface);
    MRender::ReplaceRect(dc, CRect(0, 0, 200, 40), 0xFFFFFFFF);
    MRender::DrawTextW(dc, CRect(0, 0, 200, 40), text, 0xFF000000, { face, 24, FontStyleRegular }, AlignLeft, VAlignCenter);
    MRender::FreeDC(dc);
    return surface;
}

// Counts pixels whose blue channel is below 0x80, that is, dark pixels of black text on white,
// over the fixed 200x40 surface that RenderText makes.
int InkPixels(const Image& surface)
{
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ink += (MRender::GetPixel(surface, x, y) & 0xFF) < 0x80;
    return ink;
}

bool SamePixels(const Image& a, const Image& b)
{
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (MRender::GetPixel(a, x, y) != MRender::GetPixel(b, x, y))
                return false;
    return true;
}

} // namespace

TEST_F(Skins, ControlsAskingForOneFileShareTheFirstEntry)
{
    const std::string folder = FreshFolder("strips");
    WriteStrip(folder + "button.png", 80, 20);
    PaintManager::SetSkinFolder(folder);
    PaintedDialog dialog;
    dialog.CreateAt({ 0, 0, 200, 100 });
    TestControl* first = dialog.Add(1, { 0, 0, 20, 20 });
    TestControl* second = dialog.Add(2, { 30, 0, 50, 20 });
    ASSERT_EQ(first->SetImage("button.png", 4), 1);
    ASSERT_EQ(second->SetImage("button.png", 2), 1);
    EXPECT_EQ(first->GetImage(), second->GetImage());
    // The first caller split the 80-wide strip into 4 frames of 20, and the second caller's count
    // of 2 is ignored because the entry is shared.
    EXPECT_EQ(second->GetImageSize(), CSize(20, 20)) << "the first caller's frame count decides the frame width";
    EXPECT_EQ(second->GetImagePath(), "button.png");

    EXPECT_EQ(first->SetImage("later.png", 4), 0);
    WriteStrip(folder + "later.png", 40, 10);
    EXPECT_EQ(first->SetImage("later.png", 4), 1) << "a failed load is not cached";
    // Loaded again with 4 frames: 40 / 4 gives frames 10 wide by the strip's 10 rows.
    EXPECT_EQ(first->GetImageSize(), CSize(10, 10));
    PaintManager::SetSkinFolder("");
}

TEST_F(Skins, PrefetchedImagesPaintAsTheirFilesAndBrokenFilesStillFail)
{
    const std::string folder = FreshFolder("prefetch");
    const Image fromFile = WriteGradient(folder + "back.png", 60, 20);
    ASSERT_NE(fromFile, nullptr);
    std::ofstream(folder + "broken.png") << "not a picture";
    PaintManager::SetSkinFolder(folder);
    {
        // The prefetch is asked for one good file, one file that is not an image and one that does
        // not exist.
        const SkinPrefetch prefetch(folder, { "back.png", "broken.png", "absent.png" });
        EXPECT_EQ(SkinPrefetch::Take(folder + "never-asked.png"), nullptr) << "returns once the worker is through";
        // Deleting the file means that the SetImage call below can succeed only through the
        // prefetched copy.
        std::filesystem::remove(folder + "back.png");
        PaintedDialog dialog;
        dialog.CreateAt({ 0, 0, 200, 100 });
        TestControl* picture = dialog.Add(1, { 0, 0, 20, 20 });
        ASSERT_EQ(picture->SetImage("back.png", 3), 1) << "the file is gone: only the worker's image can serve";
        // 60 columns split into 3 frames gives 20 by 20.
        EXPECT_EQ(picture->GetImageSize(), CSize(20, 20));
        const Image& served = picture->GetImage()->image;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(MRender::GetPixel(served, x, y), MRender::GetPixel(fromFile, x, y)) << x << "," << y;
        for (const char* name : { "broken.png", "absent.png" })
            EXPECT_EQ(picture->SetImage(name, 1), 0) << name << " fails as it does without the worker";
    }
    // The prefetch has already been destroyed at the end of the block before the skin folder is
    // reset.
    PaintManager::SetSkinFolder("");
}

TEST_F(Skins, TheLibraryCarriesItsScrollStripsAndFont)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 0, 0, 200, 100 });
    PaintManager& manager = dialog.GetPaintManager();
    EXPECT_EQ(manager.GetScrollVID(), 102u);
    EXPECT_EQ(manager.GetScrollHID(), 101u);
    for (const UINT id : { manager.GetScrollVID(), manager.GetScrollHID() }) {
        const ImgResInfo* strip = manager.AddImgResInfo(id, "PNG", 3, FALSE);
        ASSERT_NE(strip, nullptr);
        // Each strip holds exactly 3 frames across its width, and its thinner side is 5 pixels.
        EXPECT_EQ(strip->frameWidth * 3, MRender::GetImageSize(strip->image).cx);
        EXPECT_EQ(std::min(strip->frameWidth, strip->frameHeight), 5) << "bars are 5 pixels thick";
    }
    // An id that has no resource gives nullptr rather than an empty entry.
    EXPECT_EQ(manager.AddImgResInfo(999, "PNG", 1, FALSE), nullptr);
    EXPECT_EQ(manager.FindTempFont("Open Sans Semibold"), "Open Sans Semibold");
    EXPECT_EQ(manager.FindTempFont("Liberation Sans"), "Liberation Sans") << "installed faces are found by name";
    EXPECT_EQ(manager.FindTempFont("Arial"), "Arial") << "a face that fontconfig aliases to an installed one";
    // A face that cannot be found at all gives an empty name.
    EXPECT_EQ(manager.FindTempFont("No Such Face Anywhere"), "");
}

TEST_F(Skins, ChineseTextRendersGlyphsNotBoxes)
{
    const std::string chinese = "键盘灯光";
    const Image fallback = RenderText(chinese, "Open Sans Semibold");
    // More than 100 dark pixels shows that glyphs were drawn rather than nothing at all.
    EXPECT_GT(InkPixels(fallback), 100);
    EXPECT_TRUE(SamePixels(fallback, RenderText(chinese, "WenQuanYi Micro Hei")))
        << "the Latin face falls back to the CJK font for Chinese";
    // Private-use code points have no glyphs, so their rendering must differ from that of the
    // Chinese text.
    EXPECT_FALSE(SamePixels(fallback, RenderText("\uE000\uE001\uE002\uE003", "Open Sans Semibold")))
        << "not the boxes of characters without glyphs";
}
