/*
 * Drives the controller's custom-light page against emulated keyboards and compares three things:
 * what the view records, what the store holds and what the emulated firmware shows. The fixture
 * adds two readers: one turns a profile's stored key colours for a light into a key-to-colour map,
 * the other lists the user-light names from the view. The parameterised suite runs one sequence of
 * painting, saving, game locking and profile application for each model family, then checks every
 * reachable LED slot against the store.
 */
#include "tests/shell/ControllerFixture.h"

#include "vantordriver/protocol/qt60/Qt60LightCommands.h"

#include <algorithm>

namespace {

using Rgb = std::array<uint8_t, 3>;

constexpr int kTextKeepOneLight = 800;
// Colours are packed with red in the low byte and blue in the high byte, so kRed is 0x0000FF and
// kBlue is 0xFF0000.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

Rgb RgbOf(uint32_t colour)
{
    // Example: 0x123456 splits into { 0x56, 0x34, 0x12 }, which is red 0x56, green 0x34 and blue
    // 0x12.
    return { static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour >> 16) };
}

class CustomLight : public ControllerFixture {
protected:
    // Only stored rows reach the map, so a key painted dark is absent rather than mapped to 0; the
    // Turn Off check relies on this.
    std::map<int, int> StoredColours(int profile, int light)
    {
        std::vector<KeyColorRecord> rows;
        m_controller->Store().ListKeyColors(profile, light, rows);
        std::map<int, int> colours;
        for (const KeyColorRecord& row : rows)
            colours[row.keyCode] = row.keyRgb;
        return colours;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const UserLightRow& row : m_view.userLights)
            names.push_back(row.name);
        return names;
    }
};

TEST_F(CustomLight, UserLightListAddSaveRenameDelete)
{
    VantorController& controller = StartWith(103);
    CustomLightPage& page = controller.CustomLight();
    // Type 103 starts with a store that has no user lights, so the page creates one and selects
    // it.
    EXPECT_EQ(Names(), std::vector<std::string> { "Light 1" }) << "a store without lights gets one";
    EXPECT_EQ(m_view.selectedUserLight, 0);

    // Deleting the only light is refused and reported with a toast.
    EXPECT_FALSE(page.DeleteUserLight(0));
    EXPECT_EQ(m_view.toasts.back(), kTextKeepOneLight);

    const int second = page.AddUserLight();
    const int third = page.AddUserLight();
    ASSERT_GT(third, second);
    EXPECT_EQ(Names(), (std::vector<std::string> { "Light 1", "Light 2", "Light 3" }));
    EXPECT_EQ(m_view.selectedUserLight, 2);

    // After saving, the slot's userlight entry holds the third light's id, only that row is
    // marked, and the keyboard receives the light in custom slot 2.
    ASSERT_TRUE(page.SaveToCustomSlot(2));
    EXPECT_EQ(Config(2, "userlight"), std::to_string(third));
    EXPECT_EQ(page.CurrentCustomSlot(), 2);
    EXPECT_TRUE(m_view.userLights[2].marked);
    EXPECT_FALSE(m_view.userLights[2].slots.empty());
    EXPECT_FALSE(m_view.userLights[0].marked);
    EXPECT_TRUE(Qt70().customSlots.contains(2)) << "the light went to custom slot 2";

    // An empty name is refused; lights are renamed by row index.
    EXPECT_FALSE(page.RenameUserLight(1, ""));
    ASSERT_TRUE(page.RenameUserLight(1, "Gaming"));
    EXPECT_EQ(Names()[1], "Gaming");

    // Light 2 painted, then deleted: the row above is selected and shown.
    ASSERT_TRUE(page.SelectUserLight(0));
    page.PaintKeys({ { 0x04, kGreen } });
    ASSERT_TRUE(page.SelectUserLight(1));
    page.PaintKeys({ { 0x05, kRed } });
    // After row 1 is deleted, the view shows row 0's colours, so key 0x05, painted only in the
    // deleted light, reads 0.
    ASSERT_TRUE(page.DeleteUserLight(1));
    EXPECT_EQ(Names(), (std::vector<std::string> { "Light 1", "Light 3" }));
    EXPECT_EQ(m_view.selectedUserLight, 0);
    EXPECT_EQ(m_view.keyColours.at(0x04), kGreen);
    EXPECT_EQ(m_view.keyColours.at(0x05), 0u);
    // Row 1 is now Light 3, and it keeps the mark it got from being saved to slot 2.
    EXPECT_TRUE(m_view.userLights[1].marked) << "marks follow their rows";
}

TEST_F(CustomLight, PaintingAQt60EUserLightStoresEveryKey)
{
    VantorController& controller = StartWith(103);
    CustomLightPage& page = controller.CustomLight();
    page.AddUserLight();
    const int light = page.AddUserLight();
    // The store's first light has id 1 and the two added lights have 2 and 3; the colour lookups
    // below use id 3.
    ASSERT_EQ(light, 3);
    m_trace.Clear();

    EXPECT_EQ(page.PaintKeys({ { 0x04, kRed }, { 0x05, kRed } }), DeviceOpStatus::Done);
    EXPECT_EQ(StoredColours(1, light), (std::map<int, int> { { 0x04, int(kRed) }, { 0x05, int(kRed) } }));
    EXPECT_EQ(controller.Store().CountKeyColors() >= static_cast<int>(page.Keys().Keys().size()), true)
        << "a row for every key of the layout";
    // Until another slot is chosen, painting goes to custom slot 1 and puts the keyboard in mode
    // 128, while the profile's stored lightmode stays 1.
    EXPECT_EQ(Qt70().customSlots.at(1)[LedSlotOf(0x04)], RgbOf(kRed)) << "custom slot 1 until another is chosen";
    EXPECT_EQ(Qt70().lightMode, 128);
    EXPECT_EQ(Config(1, "lightmode"), "1") << "the custom mode is not stored";

    // "Turn Off" paints dark.
    page.PaintKeys({ { 0x04, 0 } });
    // Colour 0 removes the key's stored row and blanks its slot on the keyboard.
    EXPECT_EQ(StoredColours(1, light), (std::map<int, int> { { 0x05, int(kRed) } }));
    EXPECT_EQ(Qt70().customSlots.at(1)[LedSlotOf(0x04)], (Rgb {}));
}

TEST_F(CustomLight, Qt80CustomLightNeedsALightMode)
{
    VantorController& controller = StartWith(201);
    // With lightmode off, painting on the Qt80 sends no output report, but the colours are still
    // stored under light 20.
    controller.Store().SetConfig(1, "lightmode", "off");
    controller.ApplyProfile(1);
    m_trace.Clear();
    controller.CustomLight().PaintKeys({ { 0x04, kRed } });
    EXPECT_TRUE(m_trace.Reports("out").empty());
    EXPECT_EQ(StoredColours(1, 20), (std::map<int, int> { { 0x04, int(kRed) } })) << "stored all the same";
}

// For every model: after the same user actions, what the keyboard shows matches what
// is stored.
struct FamilyCase {
    int type;
    int modeButton;
    // Keys whose slot is above reach are skipped in the comparison.
    int reach; // the highest LED slot the family's colour transfer carries
};

class EveryModel : public CustomLight, public ::testing::WithParamInterface<FamilyCase> {
protected:
    // The colour the emulated keyboard shows for a LED slot (or, on the QT60, a key code).
    Rgb ShownColour(int type, int keyCode, int slot)
    {
        switch (type) {
        case 101:
            return Qt70().ledColours[slot];
        case 103:
            return Qt70().customSlots[2][slot];
        case 102: {
            for (const auto& record : Qt60().customColours)
                if (record[0] == keyCode)
                    return { record[1], record[2], record[3] };
            return {};
        }
        case 201:
        case 206:
            return Qt80().ColourOf(slot);
        default: {
            const auto& planes = H70().colourTables[1];
            return { planes[252 + slot], planes[126 + slot], planes[slot] };
        }
        }
    }

    // The Qt60 keeps a mode byte translated from the stored mode, which is why the test compares
    // through Qt60ModeByte; the H70 keeps its mode in config byte 10.
    int ShownMode(int type)
    {
        switch (type) {
        case 101:
        case 103:
            return Qt70().lightMode;
        case 102:
            return Qt60().lightMode;
        case 201:
        case 206:
            return Qt80().lightMode;
        default:
            return H70().config[10];
        }
    }
};

TEST_P(EveryModel, KeyboardStateMatchesTheStore)
{
    const FamilyCase& c = GetParam();
    VantorController& controller = StartWith(c.type);
    CustomLightPage& page = controller.CustomLight();

    ASSERT_TRUE(controller.LightModes().ChooseButton(c.modeButton));
    page.ShowStoredColours();
    page.PaintKeys({ { 0x04, kRed }, { 0x05, kGreen } });
    page.PaintKeys({ { 0x29, kBlue }, { 0x05, 0x123456 } });
    page.SaveToCustomSlot(2);
    controller.SetGameLock(GameLock::AltTab, true);
    controller.ApplyProfile(1);

    // The stored lightmode must parse as an integer, because std::stoi throws otherwise and fails
    // the test.
    const int mode = std::stoi(Config(1, "lightmode"));
    EXPECT_EQ(ShownMode(c.type), c.type == 102 ? *Qt60ModeByte(mode) : mode);

    // Types 103 and 301 paint into the selected user light; the other types paint into light 20.
    const bool inUserLight = c.type == 103 || c.type == 301;
    const std::map<int, int> stored = StoredColours(1, inUserLight ? page.SelectedLightId() : 20);
    // Three keys were painted: 0x04 red, 0x29 blue and 0x05 recoloured to 0x123456; repainting
    // 0x05 replaces its row rather than adding a second one.
    EXPECT_EQ(stored.size(), 3u);
    for (int keyCode : page.Keys().Keys()) {
        const int slot = LedSlotOf(keyCode);
        if (slot < 0 || slot > c.reach)
            continue;
        const auto found = stored.find(keyCode);
        // Unpainted keys must show black.
        const uint32_t colour = found == stored.end() ? 0 : static_cast<uint32_t>(found->second);
        EXPECT_EQ(ShownColour(c.type, keyCode, slot), RgbOf(colour)) << "key " << keyCode << " on LED slot " << slot;
    }
    if (c.type == 301) {
        // The Alt-Tab game lock shows on the H70 as config byte 31 set to 1, and in the profile as
        // disable_alttab set to 1.
        EXPECT_EQ(H70().config[31], 1);
        EXPECT_EQ(Config(1, "disable_alttab"), "1");
    }
}

// The third field is each family's reach; the name generator makes test names end in Type plus the
// device type, such as Type301.
INSTANTIATE_TEST_SUITE_P(Models, EveryModel,
    ::testing::Values(FamilyCase { 101, 62, 143 }, FamilyCase { 102, 74, 255 }, FamilyCase { 103, 71, 143 },
        FamilyCase { 201, 99, 128 }, FamilyCase { 206, 95, 128 }, FamilyCase { 301, 116, 125 }),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return "Type" + std::to_string(info.param.type); });

} // namespace
