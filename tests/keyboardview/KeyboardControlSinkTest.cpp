// The shipped layout file loaded into the window's keyboard control, with the pictures
// the build draws for it.
#include "vantordriver/keyboardview/KeyboardControlSink.h"
#include "vantordriver/layout/KeyboardLayout.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Files.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZKUI;

namespace {

// One run's parameter: the layout element read from the shipped file, and the device type passed
// to LoadLayoutText for the same model.
struct Model {
    const char* element;
    int deviceType;
};

const Model kModels[] = {
    {"LayoutVantorQT70", 301},
    {"LayoutVantorQT60", 102},
    {"LayoutVantorQT60E", 103},
    {"LayoutVantorQT80", 201},
};

// Each test reads the shipped layout text again and points the paint manager at the skin folder.
// TearDown empties that folder setting so later tests do not draw with these skins. The in-memory
// store is opened here because LoadLayoutText takes one.
class ShippedKeyboard : public ::testing::TestWithParam<Model> {
protected:
    void SetUp() override
    {
        const auto text = Platform::ReadWholeFile(SHIPPED_LAYOUT_FILE);
        ASSERT_TRUE(text) << SHIPPED_LAYOUT_FILE;
        m_text = *text;
        PaintManager::SetSkinFolder(SKIN_FOLDER);
        ASSERT_TRUE(m_store.OpenInMemory());
    }
    void TearDown() override { PaintManager::SetSkinFolder(""); }

    std::string m_text;
    ConfigDB m_store;
};

} // namespace

TEST_P(ShippedKeyboard, FillsTheControlWithEveryKeyInsideItsPicture)
{
    // The directly parsed document is the reference: the control's keys are compared with its keys
    // one by one, in the same order.
    const LayoutDocument document = ParseLayoutDocument(m_text, GetParam().element);
    ASSERT_EQ(document.status, LayoutStatus::Loaded);
    const LayoutPlacement& place = *document.placement;

    VantorKeyboardCtrl control(nullptr, 1, CRect(), "", TRUE, TRUE);
    // A key from an earlier model is added first; the size check below passes only if loading
    // through the sink removes it.
    control.AddKeyItem("left over", "from the model before", 0x04, CRect(0, 0, 10, 10));
    KeyboardControlSink sink(control);
    KeyboardLayout layout;
    ASSERT_EQ(layout.LoadLayoutText({GetParam().deviceType, 1, ""}, m_text, SHIPPED_LAYOUT_FILE, sink, m_store),
              LayoutStatus::Loaded);

    // The control takes the placement's left and top, and adds width and height for right and
    // bottom, e.g. left 10 and width 600 give right 610.
    EXPECT_EQ(control.GetRect(), CRect(place.left, place.top, place.left + place.width, place.top + place.height));
    const Image picture = MRender::LoadImageFromFile(std::string(SKIN_FOLDER) + "keyboard/" + place.image);
    ASSERT_TRUE(picture) << place.image;
    const CSize size = MRender::GetImageSize(picture);
    EXPECT_EQ(size, CSize(place.width, place.height)) << "the picture fills the control";

    const std::vector<KEY_INFO*> items = control.GetKeyItems();
    ASSERT_EQ(items.size(), document.keys.size());
    // Key rects are relative to the control, so the picture spans from 0,0. A key lies inside
    // exactly when its intersection with this rect is the key rect itself.
    const CRect inside(0, 0, size.cx, size.cy);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->name);
        EXPECT_EQ(items[i]->keyValue, static_cast<DWORD>(document.keys[i].code));
        EXPECT_EQ(items[i]->name, document.keys[i].name);
        CRect both;
        both.IntersectRect(items[i]->rect, inside);
        EXPECT_EQ(both, items[i]->rect) << "inside the picture";
    }
}

TEST_P(ShippedKeyboard, ShowsEveryKeysColourThroughItsCap)
{
    VantorKeyboardCtrl control(nullptr, 1, CRect(), "", TRUE, TRUE);
    KeyboardControlSink sink(control);
    KeyboardLayout layout;
    ASSERT_EQ(layout.LoadLayoutText({GetParam().deviceType, 1, ""}, m_text, SHIPPED_LAYOUT_FILE, sink, m_store),
              LayoutStatus::Loaded);
    // Every key gets the same colour, so any key whose cap does not show it fails under its own
    // trace.
    for (const KEY_INFO* item : control.GetKeyItems())
        control.SetKeyColor(item->keyValue, 0x0000FF); // red

    const CRect where = control.GetRect();
    const auto paint = [&](UINT type) {
        control.SetKeyboardType(type);
        // The surface runs from 0,0 to the control's right and bottom edges, so the control drawn
        // at its own rect fits on it.
        Image surface = MRender::CreateARGB32Bitmap(where.right, where.bottom);
        HDC dc = MRender::CreateDC(surface);
        control.DrawControl(dc, where);
        MRender::FreeDC(dc);
        return surface;
    };
    const Image colours = paint(VantorKeyboardCtrl::kColourDisplay);
    // Type 0 is the comparison picture: the same pixels must not read as red there. This shows the
    // red appears only in the colour display.
    const Image selection = paint(0);
    const auto reddish = [](ARGB pixel) {
        const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        // A pixel counts as red when its red channel beats both green and blue by more than 60,
        // e.g. 0xFFE01010 passes and 0xFF808080 does not.
        return red > green + 60 && red > blue + 60;
    };
    for (const KEY_INFO* item : control.GetKeyItems()) {
        SCOPED_TRACE(item->name);
        // Near the cap's lower left corner, clear of the legend.
        const int x = where.left + item->rect.left + 8, y = where.top + item->rect.bottom - 8;
        EXPECT_TRUE(reddish(MRender::GetPixel(colours, x, y))) << std::hex << MRender::GetPixel(colours, x, y);
        EXPECT_FALSE(reddish(MRender::GetPixel(selection, x, y))) << std::hex << MRender::GetPixel(selection, x, y);
    }
}

// Each run is named after its layout element, such as LayoutVantorQT70.
INSTANTIATE_TEST_SUITE_P(Models, ShippedKeyboard, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.element); });
