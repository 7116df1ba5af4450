#include "tests/skins/SkinImageProbe.h"
#include "tools/skin-render/SkinTable.h"
#include "vantordriver/layout/LayoutDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr uint32_t kCasePremultiplied = 0xFF101116; // opaque, so premultiplied equals straight

std::string ShippedLayoutText()
{
    std::ifstream file(SHIPPED_LAYOUT_FILE, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ModelPictures {
    const char* element;
    const char* colourPicture; // the colour-display look beside the file the layout names
};

const ModelPictures kModels[] = {
    {"LayoutVantorQT70", "keyboard/kb_qt70_rgb.png"},
    {"LayoutVantorQT60", "keyboard/kb_qt60_rgb.png"},
    {"LayoutVantorQT60E", "keyboard/kb_qt60e_rgb.png"},
    {"LayoutVantorQT80", "keyboard/kb_qt80_rgb.png"},
};

enum class Look { Selection, Colour };

// Every key rectangle, moved by the model's key offset as the keyboard control moves it,
// lies inside the picture, and under its centre lies a cap: opaque and not the case in
// the selection look, partly transparent in the colour look so the key colour shows.
void CheckCapsUnderKeys(const LayoutDocument& layout, const std::string& picture, Look look)
{
    SCOPED_TRACE(picture);
    SkinSurface image = LoadSkinImage(std::filesystem::path(SKIN_FOLDER) / picture);
    ASSERT_TRUE(image) << "not rendered";
    SkinImageProbe probe(image.get());
    ASSERT_EQ(probe.Width(), layout.placement->width);
    ASSERT_EQ(probe.Height(), layout.placement->height);
    EXPECT_EQ(probe.PremultipliedAt(probe.Width() / 2, 6), kCasePremultiplied) << "the case's top margin";
    for (const LayoutKey& key : layout.keys) {
        SCOPED_TRACE(key.name + " at " + std::to_string(key.rect.left) + "," + std::to_string(key.rect.top));
        int left = key.rect.left + layout.placement->keyXPos;
        int top = key.rect.top + layout.placement->keyYPos;
        int right = key.rect.right + layout.placement->keyXPos;
        int bottom = key.rect.bottom + layout.placement->keyYPos;
        ASSERT_TRUE(left >= 0 && top >= 0 && right <= probe.Width() && bottom <= probe.Height() && left < right &&
                    top < bottom);
        int x = (left + right) / 2;
        // The legend sits at the centre; look just above it, still on the cap's face.
        int y = top + 4;
        if (look == Look::Selection) {
            EXPECT_EQ(probe.AlphaAt(x, y), 255);
            EXPECT_NE(probe.PremultipliedAt(x, y), kCasePremultiplied);
        } else {
            EXPECT_GT(probe.AlphaAt(x, y), 0);
            EXPECT_LT(probe.AlphaAt(x, y), 200);
        }
        EXPECT_NE(probe.PremultipliedAt(x, (top + bottom) / 2), kCasePremultiplied) << "the centre is case";
    }
}

} // namespace

TEST(KeyboardPicture, CapsLieUnderEveryKeyRectangleOfEveryModel)
{
    std::string layoutText = ShippedLayoutText();
    SkinTable table = ReadSkinTable(SKIN_TABLE_FILE);
    ASSERT_EQ(table.error, "");
    for (const ModelPictures& model : kModels) {
        SCOPED_TRACE(model.element);
        LayoutDocument layout = ParseLayoutDocument(layoutText, model.element);
        ASSERT_EQ(layout.status, LayoutStatus::Loaded);
        ASSERT_FALSE(layout.keys.empty());
        // The picture the layout names is the selection look; both are in the table.
        std::string selectionPicture = "keyboard/" + layout.placement->image;
        ASSERT_NE(table.Find(selectionPicture), nullptr) << selectionPicture << " is not in the skin table";
        ASSERT_NE(table.Find(model.colourPicture), nullptr);
        CheckCapsUnderKeys(layout, selectionPicture, Look::Selection);
        CheckCapsUnderKeys(layout, model.colourPicture, Look::Colour);
    }
}
