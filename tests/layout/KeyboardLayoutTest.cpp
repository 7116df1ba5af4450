/*
 * Tests KeyboardLayout::LoadLayout against small layout files written to a temporary application
 * folder, with a RecordingSink as the picture and a ConfigDB in a temporary data folder. It checks
 * the order of sink calls, and the rectangles and image placed. It checks the key-slot and
 * light-slot maps built from the key entries, and which first-run colour rows each device type
 * writes. It also checks how a missing, unparsable or wrong file leaves the sink and the maps.
 * WriteLayout replaces the file between loads.
 */
#include "vantordriver/layout/KeyboardLayout.h"

#include "RecordingSink.h"
#include "tests/support/TempDir.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Two models as small as the loader's rules need: a key without key slot, a key without
// LED, a code written twice (the later one wins), a code in lower case with prefix.
const char* const kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<KeyboardLayout>
  <LayoutVantorQT70 left="207" top="90" width="816" height="288" type="101" image="kb_qt70.png" key_xpos="24" key_ypos="30">
    <KeyItems>
      <key code="29" key_index="21" light_index="21" name="Esc" desc="Escape" rect_left="2" rect_top="2" rect_width="44" rect_height="44"/>
      <key code="04" key_index="0" light_index="64" name="A" desc="A" rect_left="50" rect_top="2" rect_width="44" rect_height="44"/>
      <key code="0xe0" key_index="85" light_index="0" name="Ctrl" desc="Left Ctrl" rect_left="2" rect_top="50" rect_width="56" rect_height="44"/>
      <key code="29" key_index="22" light_index="23" name="Esc2" desc="" rect_left="98" rect_top="2" rect_width="44" rect_height="44"/>
      <key code="E0" key_index="-4" light_index="-1" name="Ctrl2" desc="" rect_left="62" rect_top="50" rect_width="44" rect_height="44"/>
    </KeyItems>
  </LayoutVantorQT70>
  <LayoutVantorQT80 left="186" top="85" width="858" height="298" type="201" image="kb_qt80.png" key_xpos="24" key_ypos="24">
    <KeyItems>
      <key code="29" key_index="0" light_index="1" name="Esc" desc="Escape" rect_left="2" rect_top="2" rect_width="36" rect_height="36"/>
      <key code="3A" key_index="1" light_index="2" name="F1" desc="F1" rect_left="52" rect_top="2" rect_width="36" rect_height="36"/>
    </KeyItems>
  </LayoutVantorQT80>
  <LayoutVantorQT60 left="231" top="90" width="768" height="288" type="102" image="kb_qt60.png" key_xpos="24" key_ypos="24"/>
</KeyboardLayout>
)";

using Row = std::tuple<int, int, int, int>; // profile, light, key code, colour

// Every colour row of the store for the given codes. Rows of colour 0 are invisible to
// the list, so they are painted 1 first; the update touches existing rows only.
std::vector<Row> StoredRows(ConfigDB& store, const std::vector<int>& codes)
{
    std::vector<Row> rows;
    // Profiles 1–5 with lights 1–5 and 20 cover every profile and light pair the cases expect.
    for (int profile = 1; profile <= 5; ++profile)
        for (int light : {1, 2, 3, 4, 5, 20}) {
            for (int code : codes) {
                KeyColorRecord probe;
                probe.profile = profile;
                probe.light = light;
                probe.keyCode = code;
                probe.keyRgb = 1;
                store.SetKeyColor(probe);
            }
            std::vector<KeyColorRecord> listed;
            store.ListKeyColors(profile, light, listed);
            for (const KeyColorRecord& r : listed)
                rows.emplace_back(r.profile, r.light, r.keyCode, r.keyRgb);
        }
    // Sorting makes the comparison independent of the order in which the store lists rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

class KeyboardLayoutTest : public ::testing::Test {
protected:
    // Each test starts with kLayout in the app folder and a store opened under its data folder.
    void SetUp() override
    {
        WriteLayout(kLayout);
        // The db subfolder is created before OpenStore runs on the data folder.
        ASSERT_TRUE(Platform::MakeDirectoryPath(m_data / "db"));
        ASSERT_TRUE(m_store.OpenStore(m_data.Path(), "VantorQT70"));
    }

    void WriteLayout(const std::string& text)
    {
        ASSERT_TRUE(Platform::WriteFileAtomically(m_app / "KeyboardLayout.xml", text));
    }

    LayoutStatus Load(int deviceType, int currentProfile = 1)
    {
        // The request is the device type, the current profile and the folder that holds
        // KeyboardLayout.xml.
        return m_layout.LoadLayout({deviceType, currentProfile, m_app.Path()}, m_sink, m_store);
    }

    TestSupport::TempDir m_app;
    TestSupport::TempDir m_data;
    ConfigDB m_store;
    KeyboardLayout m_layout;
    RecordingSink m_sink;
};

TEST_F(KeyboardLayoutTest, PlacesTheControlAndAddsEveryKeyInFileOrder)
{
    // Type 301 loads kLayout's QT70 element, as the item names below show.
    ASSERT_EQ(Load(301), LayoutStatus::Loaded);

    const std::vector<std::string> expectedStart = {"ClearItem", "SetRect", "SetKBBackColor", "SetKeyboardImage",
                                                    "SetKeyPosition"};
    // Five placement calls, then one call per key for the five keys.
    ASSERT_EQ(m_sink.calls.size(), expectedStart.size() + 5);
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), m_sink.calls.begin()));
    // The rect is stored as edges: 207 + 816 = 1023 and 90 + 288 = 378.
    EXPECT_EQ(m_sink.rect, (LayoutRect{207, 90, 1023, 378}));
    EXPECT_EQ(m_sink.backColour, 0xFFFFFFu);
    // 806 = 816 − 10 and 278 = 288 − 10.
    EXPECT_EQ(m_sink.backRect, (LayoutRect{5, 5, 806, 278}));
    EXPECT_EQ(m_sink.image, "keyboard/kb_qt70.png");
    EXPECT_EQ(m_sink.keyX, 24);
    EXPECT_EQ(m_sink.keyY, 30);

    std::vector<std::string> names;
    for (const RecordingSink::Item& item : m_sink.items)
        names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Esc", "A", "Ctrl", "Esc2", "Ctrl2"}));
    // Codes are read as hexadecimal, with or without the 0x prefix and in either case: "04" gives
    // 0x04 and "0xe0" gives 0xE0.
    EXPECT_EQ(m_sink.items[1].keyValue, 0x04u);
    EXPECT_EQ(m_sink.items[2].keyValue, 0xE0u);
    EXPECT_EQ(m_sink.items[2].description, "Left Ctrl");
    // 2 + 56 = 58 and 50 + 44 = 94: width and height become right and bottom edges.
    EXPECT_EQ(m_sink.items[2].rect, (LayoutRect{2, 50, 58, 94}));
}

TEST_F(KeyboardLayoutTest, MapsOnlySlotsAboveZeroAndTheLaterKeyOfACodeWins)
{
    Load(301);
    // A (key slot 0) and Ctrl (LED slot 0) are on the picture but absent from one map
    // each; the second Escape overwrites the first; the second Ctrl's negative slots
    // leave the first Ctrl's entry alone.
    EXPECT_EQ(m_layout.KeySlots(), (std::map<int, int>{{0x29, 22}, {0xE0, 85}}));
    EXPECT_EQ(m_layout.LightSlots(), (std::map<int, int>{{0x29, 23}, {0x04, 64}}));
    // A has no key slot but still has light slot 64.
    EXPECT_EQ(m_layout.KeySlotOf(0x04), std::nullopt);
    EXPECT_EQ(m_layout.LightSlotOf(0x04), 64);
    // Keys left out of a map are still drawn: all five reach the sink.
    EXPECT_EQ(m_sink.items.size(), 5u);
}

TEST_F(KeyboardLayoutTest, WritesTheFirstRunRowsOfTheDeviceTypeOnce)
{
    // Every model with the same two keys, so each type writes rows for both.
    std::string twoKeys = "<KeyboardLayout>";
    // Each model gets key 0x04 with both slots 1, and key 0x29 with no slot attributes at all;
    // both codes still get colour rows.
    for (const char* model : {"LayoutVantorQT70", "LayoutVantorQT60", "LayoutVantorQT60E", "LayoutVantorQT80"})
        twoKeys += std::string("<") + model + "><KeyItems><key code=\"04\" key_index=\"1\" light_index=\"1\"/>" +
                   "<key code=\"29\"/></KeyItems></" + model + ">";
    WriteLayout(twoKeys + "</KeyboardLayout>");
    const std::vector<int> codes = {0x04, 0x29};
    struct Case {
        int deviceType;
        int currentProfile;
        std::vector<std::tuple<int, int>> profileLights; // rows per key
    };
    // Types 102, 201 and 206 write light 20 for profiles 1–5, while 101 and 103 write it for the
    // current profile only. 301 writes lights 1–5 in profile 1 whatever the current profile is.
    // Types 0 and 999 write nothing.
    const std::vector<std::tuple<int, int>> ownSets = {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}};
    const Case cases[] = {
        {101, 3, {{3, 20}}},
        {103, 1, {{1, 20}}},
        {102, 2, ownSets},
        {201, 4, ownSets},
        {206, 1, ownSets},
        {301, 4, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {0, 1, {}},
        {999, 1, {}},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir data;
        ASSERT_TRUE(Platform::MakeDirectoryPath(data / "db"));
        ConfigDB store;
        ASSERT_TRUE(store.OpenStore(data.Path(), "VantorQT70"));
        KeyboardLayout layout;
        // The second load into the same store must add no rows, so the count matches the expected
        // rows rather than twice that number.
        layout.LoadLayout({c.deviceType, c.currentProfile, m_app.Path()}, m_sink, store);
        layout.LoadLayout({c.deviceType, c.currentProfile, m_app.Path()}, m_sink, store);

        std::vector<Row> expected;
        for (int code : codes)
            for (auto [profile, light] : c.profileLights)
                expected.emplace_back(profile, light, code, 1);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(store.CountKeyColors(), static_cast<int>(expected.size())) << "type " << c.deviceType;
        EXPECT_EQ(StoredRows(store, codes), expected) << "type " << c.deviceType;
    }
}

TEST_F(KeyboardLayoutTest, SwitchingModelsReplacesKeysMapsAndPlacement)
{
    // Loading QT70 first means the QT80 load must replace its keys, maps and placement.
    Load(301);
    ASSERT_EQ(Load(201), LayoutStatus::Loaded);

    EXPECT_EQ(m_layout.ElementName(), "LayoutVantorQT80");
    // 186 + 858 = 1044 and 85 + 298 = 383.
    EXPECT_EQ(m_sink.rect, (LayoutRect{186, 85, 1044, 383}));
    EXPECT_EQ(m_sink.image, "keyboard/kb_qt80.png");
    ASSERT_EQ(m_sink.items.size(), 2u);
    EXPECT_EQ(m_sink.items[0].name, "Esc");
    EXPECT_EQ(m_sink.items[1].name, "F1");
    // Esc has key_index 0 and so has no key slot; both light slots are above zero.
    EXPECT_EQ(m_layout.KeySlots(), (std::map<int, int>{{0x3A, 1}}));
    EXPECT_EQ(m_layout.LightSlots(), (std::map<int, int>{{0x29, 1}, {0x3A, 2}}));
}

TEST_F(KeyboardLayoutTest, AnUnknownTypeKeepsTheCurrentModel)
{
    // Before any load the layout already names the QT70 element.
    EXPECT_EQ(m_layout.ElementName(), "LayoutVantorQT70");
    Load(201);
    // Types 0 and 777 match no model: the QT80 name and its two items stay.
    Load(0);
    EXPECT_EQ(m_layout.ElementName(), "LayoutVantorQT80");
    Load(777);
    EXPECT_EQ(m_layout.ElementName(), "LayoutVantorQT80");
    EXPECT_EQ(m_sink.items.size(), 2u);
}

TEST_F(KeyboardLayoutTest, BrokenFilesLeaveTheControlAndTheMapsEmpty)
{
    const struct {
        const char* name;
        const char* text; // nullptr: no file
        LayoutStatus status;
    } cases[] = {
        {"no file", nullptr, LayoutStatus::FileMissing},
        {"not XML", "\x89PNG\r\n\x1a\n", LayoutStatus::NotParsed},
        {"wrong root", "<Layout><LayoutVantorQT70/></Layout>", LayoutStatus::WrongRoot},
        {"no model", "<KeyboardLayout><LayoutVantorQT80/></KeyboardLayout>", LayoutStatus::ModelMissing},
    };
    // Each case starts from a good load, so the check shows the bad load emptying maps that were
    // full.
    for (const auto& c : cases) {
        WriteLayout(kLayout);
        Load(301);
        ASSERT_FALSE(m_layout.KeySlots().empty());
        if (c.text)
            WriteLayout(c.text);
        else
            std::remove((m_app / "KeyboardLayout.xml").c_str());
        // A fresh sink, so only the bad load's calls are recorded.
        m_sink = RecordingSink();

        EXPECT_EQ(Load(301), c.status) << c.name;
        // Only ClearItem reaches the sink: nothing is placed after the picture is cleared.
        EXPECT_EQ(m_sink.calls, std::vector<std::string>{"ClearItem"}) << c.name;
        EXPECT_TRUE(m_layout.KeySlots().empty()) << c.name;
        EXPECT_TRUE(m_layout.LightSlots().empty()) << c.name;
    }
}

TEST_F(KeyboardLayoutTest, AModelWithoutKeyItemsIsPlacedWithoutKeys)
{
    // Type 102 finds the QT60 element, which has no KeyItems. It is placed in full but gets no
    // keys and writes no colour rows.
    EXPECT_EQ(Load(102), LayoutStatus::KeyItemsMissing);
    EXPECT_EQ(m_sink.calls, (std::vector<std::string>{"ClearItem", "SetRect", "SetKBBackColor", "SetKeyboardImage",
                                                      "SetKeyPosition"}));
    EXPECT_EQ(m_sink.image, "keyboard/kb_qt60.png");
    EXPECT_EQ(m_store.CountKeyColors(), 0);
}

TEST_F(KeyboardLayoutTest, AClosedStoreStillGetsTheKeys)
{
    // The store is never opened, yet the load succeeds and fills both the sink and the key map.
    ConfigDB closed;
    EXPECT_EQ(m_layout.LoadLayout({301, 1, m_app.Path()}, m_sink, closed), LayoutStatus::Loaded);
    EXPECT_EQ(m_sink.items.size(), 5u);
    EXPECT_EQ(m_layout.KeySlots().size(), 2u);
}

} // namespace
