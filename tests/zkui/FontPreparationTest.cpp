// Fonts loaded for the first frame on another thread draw the text exactly as the UI
// thread's own would, once the UI thread has adopted them.
#include "zkui/core/FontPreparation.h"
#include "zkui/render/MRender.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ZKUI;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 40;

std::vector<uint32_t> Render(const std::string& text, const TextFont& font)
{
    Image surface = MRender::CreateARGB32Bitmap(kWidth, kHeight);
    HDC dc = MRender::CreateDC(surface);
    MRender::ReplaceRect(dc, CRect(0, 0, kWidth, kHeight), 0xFFFFFFFF);
    MRender::DrawTextW(dc, CRect(0, 0, kWidth, kHeight), text, 0xFF000000, font, AlignLeft, VAlignCenter);
    MRender::FreeDC(dc);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(MRender::GetPixel(surface, x, y));
    return pixels;
}

} // namespace

TEST(FontPreparation, FontsBuiltOnAWorkerDrawAsTheUiThreadsOwn)
{
    // The library's face joins fontconfig on the worker only; Latin and Chinese text.
    const std::vector<TextFont> faces { { "Open Sans Semibold", 18, FontStyleRegular }, { "Arial", 16, FontStyleBold } };
    const std::string sample = "Reset 键盘灯光";
    FontPreparation fonts(faces, sample);
    std::thread([&fonts] { fonts.Build(); }).join();
    fonts.Adopt();
    std::vector<std::vector<uint32_t>> prepared;
    for (const TextFont& face : faces)
        prepared.push_back(Render(sample, face));

    // Pango gives every thread a font map of its own: a fresh thread's is made now that
    // every font is known.
    std::vector<std::vector<uint32_t>> own;
    std::thread([&] {
        for (const TextFont& face : faces)
            own.push_back(Render(sample, face));
        own.push_back(Render(sample, { "Liberation Serif", 18, FontStyleRegular }));
    }).join();
    for (size_t i = 0; i < faces.size(); ++i)
        EXPECT_EQ(prepared[i], own[i]) << faces[i].face;
    EXPECT_NE(prepared[0], own.back()) << "the library's face, not a stand-in";
}
