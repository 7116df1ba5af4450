// The layout file that ships with the program, checked against the tables that depend
// on its slot numbers and against the picture it describes.
#include "KeyTableFixtures.h"

#include "vantordriver/layout/LayoutDocument.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

// Modifier usages by their bit in a HID modifier byte.
int ModifierUsage(int bit)
{
    for (int i = 0; i < 8; ++i)
        if (bit == 1 << i)
            return 0xE0 + i;
    return 0;
}

// The layout code of the key a QT80 factory entry belongs to.
int FactoryEntryCode(const FactoryEntry& entry)
{
    if (entry.type == 0x20)
        return entry.byte2 ? entry.byte2 : ModifierUsage(entry.byte1);
    if (entry.type == 0x30 && entry.byte1 == 0xCD)
        return 0xEC; // the play/pause key
    if (entry.type == 0xA0 && entry.byte1 == 0x01)
        return 0xAF; // Fn
    return 0;
}

// Where each model's slots must lie so that every table built from them has room.
struct ModelRules {
    const char* element;
    int minKeySlot;
    int maxKeySlot;
    int maxLightSlot;
    const char* why;
};

const ModelRules kModels[] = {
    // The H70 shares this element: its key and LED tables have 126 slots, and its
    // default key table is built by key slot while assignments go to the LED slot.
    {"LayoutVantorQT70", 1, 125, 125, "126-slot tables of the H70"},
    {"LayoutVantorQT60", 1, 142, 142, "own key numbers"},
    // Music frames reach slots below 128; the key-table end marker covers slot 143.
    {"LayoutVantorQT60E", 1, 142, 127, "music frame and key-table marker"},
    // Escape is slot 0 of the factory table; the cable carries slots up to 111; the
    // colour transfers carry LED slots 1 to 128.
    {"LayoutVantorQT80", 0, 111, 128, "factory table and cable chunks"},
};

void PrintTo(const ModelRules& rules, std::ostream* out)
{
    *out << rules.element;
}

class ShippedLayout : public ::testing::TestWithParam<ModelRules> {
protected:
    static void SetUpTestSuite()
    {
        const auto text = Platform::ReadWholeFile(SHIPPED_LAYOUT_FILE);
        ASSERT_TRUE(text) << SHIPPED_LAYOUT_FILE;
        s_text = *text;
    }

    LayoutDocument Model() const { return ParseLayoutDocument(s_text, GetParam().element); }

    static std::string s_text;
};

std::string ShippedLayout::s_text;

TEST_P(ShippedLayout, EveryKeyHasItsOwnCodeAndSlots)
{
    const ModelRules& rules = GetParam();
    const LayoutDocument model = Model();
    ASSERT_EQ(model.status, LayoutStatus::Loaded);
    ASSERT_GE(model.keys.size(), 60u);

    std::set<int> codes, keySlots, lightSlots;
    for (const LayoutKey& key : model.keys) {
        SCOPED_TRACE(key.name + " code " + std::to_string(key.code));
        EXPECT_TRUE(codes.insert(key.code).second) << "code twice";
        EXPECT_GE(key.keyIndex, rules.minKeySlot) << rules.why;
        EXPECT_LE(key.keyIndex, rules.maxKeySlot) << rules.why;
        EXPECT_GE(key.lightIndex, 1) << rules.why;
        EXPECT_LE(key.lightIndex, rules.maxLightSlot) << rules.why;
        if (key.keyIndex > 0) {
            EXPECT_TRUE(keySlots.insert(key.keyIndex).second) << "key slot twice";
        }
        EXPECT_TRUE(lightSlots.insert(key.lightIndex).second) << "LED slot twice";
        EXPECT_FALSE(key.name.empty());
        EXPECT_FALSE(key.description.empty());
    }
}

TEST_P(ShippedLayout, KeysTileThePictureInsideTheWindow)
{
    const LayoutDocument model = Model();
    ASSERT_TRUE(model.placement);
    const LayoutPlacement& place = *model.placement;
    // Right of the page tabs, above the model plate, inside the 1060 x 720 window.
    EXPECT_GE(place.left, 170);
    EXPECT_LE(place.left + place.width, 1060);
    EXPECT_GE(place.top, 40);
    EXPECT_LE(place.top + place.height, 400);
    EXPECT_FALSE(place.image.empty());

    for (size_t i = 0; i < model.keys.size(); ++i) {
        const LayoutRect& r = model.keys[i].rect;
        SCOPED_TRACE(model.keys[i].name);
        EXPECT_GT(r.right - r.left, 20);
        EXPECT_GT(r.bottom - r.top, 20);
        EXPECT_GE(place.keyXPos + r.left, 0);
        EXPECT_GE(place.keyYPos + r.top, 0);
        EXPECT_LE(place.keyXPos + r.right, place.width);
        EXPECT_LE(place.keyYPos + r.bottom, place.height);
        for (size_t j = i + 1; j < model.keys.size(); ++j) {
            const LayoutRect& o = model.keys[j].rect;
            const bool overlap = r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
            EXPECT_FALSE(overlap) << "overlaps " << model.keys[j].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedLayout, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.element); });

const LayoutKey* FindKey(const LayoutDocument& model, int code)
{
    for (const LayoutKey& key : model.keys)
        if (key.code == code)
            return &key;
    return nullptr;
}

TEST(ShippedLayoutTables, Qt80KeySlotsFollowTheFactoryKeyTable)
{
    const auto text = Platform::ReadWholeFile(SHIPPED_LAYOUT_FILE);
    ASSERT_TRUE(text);
    const LayoutDocument model = ParseLayoutDocument(*text, "LayoutVantorQT80");
    ASSERT_EQ(model.status, LayoutStatus::Loaded);

    // The ISO keys of the factory table are not on this ANSI board.
    const std::set<int> notOnBoard = {0x32, 0x64};
    for (const auto& [slot, entry] : Qt80FactoryTable()) {
        const int code = FactoryEntryCode(entry);
        if (notOnBoard.count(code))
            continue;
        const LayoutKey* key = FindKey(model, code);
        ASSERT_NE(key, nullptr) << "slot " << slot << " code " << code;
        EXPECT_EQ(key->keyIndex, slot) << key->name;
    }
    // A key outside the factory table must sit in a slot the table leaves empty.
    for (const LayoutKey& key : model.keys) {
        if (Qt80FactoryTable().count(key.keyIndex)) {
            EXPECT_EQ(FactoryEntryCode(Qt80FactoryTable().at(key.keyIndex)), key.code) << key.name;
        }
    }
}

TEST(ShippedLayoutTables, Qt60KeySlotsAreTheKeyboardsKeyNumbers)
{
    const auto text = Platform::ReadWholeFile(SHIPPED_LAYOUT_FILE);
    ASSERT_TRUE(text);
    const LayoutDocument model = ParseLayoutDocument(*text, "LayoutVantorQT60");
    ASSERT_EQ(model.status, LayoutStatus::Loaded);
    for (const LayoutKey& key : model.keys) {
        const auto number = Qt60KeyNumbers().find(key.code);
        ASSERT_NE(number, Qt60KeyNumbers().end()) << key.name << ": the QT60 cannot address this key";
        EXPECT_EQ(key.keyIndex, number->second) << key.name;
    }
}

TEST(ShippedLayoutTables, TheQt70SlotsServeTheH70AsKeyAndLedSlotAlike)
{
    const auto text = Platform::ReadWholeFile(SHIPPED_LAYOUT_FILE);
    ASSERT_TRUE(text);
    for (const LayoutKey& key : ParseLayoutDocument(*text, "LayoutVantorQT70").keys)
        EXPECT_EQ(key.keyIndex, key.lightIndex) << key.name;
}

TEST(ShippedLayoutTables, EveryKeyOfTheMusicGridsIsOnItsKeyboardWithAnLed)
{
    const auto text = Platform::ReadWholeFile(SHIPPED_LAYOUT_FILE);
    ASSERT_TRUE(text);
    const struct {
        const char* element;
        const MusicGrid* grid;
    } grids[] = {{"LayoutVantorQT60E", &kQt60EMusicGrid}, {"LayoutVantorQT70", &kH70MusicGrid}};
    for (const auto& g : grids) {
        const LayoutDocument model = ParseLayoutDocument(*text, g.element);
        ASSERT_EQ(model.status, LayoutStatus::Loaded);
        for (const auto& row : *g.grid)
            for (int code : row) {
                if (code == 0)
                    continue;
                const LayoutKey* key = FindKey(model, code);
                ASSERT_NE(key, nullptr) << g.element << " lacks code " << code;
                EXPECT_GT(key->lightIndex, 0) << g.element << " code " << code;
            }
    }
}

} // namespace
