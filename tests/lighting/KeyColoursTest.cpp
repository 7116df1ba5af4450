/*
 * Checks KeyColours, which sits between the layout loader and an optional picture sink: it
 * forwards every layout call, remembers each key code once in the order first added, and keeps one
 * colour per known key.
 */
#include "vantordriver/lighting/KeyColours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The picture's side, to see that the layout's calls still reach it.
class PictureCalls : public KeyboardLayoutSink {
public:
    void ClearItem() override { calls.push_back("clear"); }
    void SetRect(const LayoutRect&) override { calls.push_back("rect"); }
    void SetKBBackColor(uint32_t, const LayoutRect&) override { calls.push_back("back"); }
    void SetKeyboardImage(const std::string& path) override { calls.push_back("image " + path); }
    void SetKeyPosition(int, int) override { calls.push_back("position"); }
    void AddKeyItem(const std::string& name, const std::string&, uint32_t, const LayoutRect&) override
    {
        calls.push_back("key " + name);
    }

    std::vector<std::string> calls;
};

TEST(KeyColoursTest, LearnsTheKeysAndPassesTheLayoutOn)
{
    PictureCalls picture;
    KeyColours keys(&picture);
    keys.ClearItem();
    keys.SetKeyboardImage("kb.png");
    keys.AddKeyItem("A", "", 0x04, {});
    keys.AddKeyItem("B", "", 0x05, {});
    keys.AddKeyItem("A again", "", 0x04, {});
    // The repeated code 0x04 still reaches the picture but is listed only once.
    EXPECT_EQ(keys.Keys(), (std::vector<int> { 0x04, 0x05 }));
    EXPECT_EQ(picture.calls, (std::vector<std::string> { "clear", "image kb.png", "key A", "key B", "key A again" }));

    keys.ClearItem();
    // ClearItem forgets the learned keys as well as passing the call on.
    EXPECT_TRUE(keys.Keys().empty());
    EXPECT_FALSE(keys.HasKey(0x04));
}

TEST(KeyColoursTest, PaintsOnlyKeysOfTheKeyboardAndWritesOneRowEach)
{
    KeyColours keys;
    for (int code : { 0x29, 0x04, 0x05 })
        keys.AddKeyItem("", "", static_cast<uint32_t>(code), {});
    keys.SetColour(0x04, 0x0000FF);
    // A code not in the layout is ignored, and its colour reads as 0.
    keys.SetColour(0x99, 0x00FF00);
    EXPECT_EQ(keys.ColourOf(0x04), 0x0000FFu);
    EXPECT_EQ(keys.ColourOf(0x99), 0u);

    // One row per layout key, in layout order; the second argument lands in each row's light
    // field.
    const std::vector<KeyColorRecord> rows = keys.RowsFor(1, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].keyCode, 0x29) << "in layout order";
    EXPECT_EQ(rows[1].keyRgb, 0x0000FF);
    EXPECT_EQ(rows[1].light, 3);

    const std::vector<KeyColorRecord> stored { { 0, 1, 3, 0x05, 0x123456 } };
    // ShowRows first sets every key to 0 and then applies the given rows by key code.
    keys.ShowRows(stored);
    EXPECT_EQ(keys.ColourOf(0x04), 0u) << "shown rows start from dark keys";
    EXPECT_EQ(keys.ColourOf(0x05), 0x123456u);
}

} // namespace
