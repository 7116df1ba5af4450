/*
 * Checks what ConfigDB writes to a new store file and how each group of its operations reads and
 * changes the tables, using StoreInspector to look at the file through a separate connection.
 * Every test starts from a freshly created store for model "VantorQT70" opened in SetUp.
 * Configuration rows, user lights, key colours, key assignments, macros with their events, and the
 * music layer are each covered, along with reopening, switching models, an in-memory store and the
 * handling of text. Several tests pin down edge rules: updates that never add rows, resets of the
 * id counters, and deletes that ignore the profile.
 */
#include "vantordriver/store/ConfigDB.h"

#include "tests/store/StoreFixture.h"
#include "tests/store/StoreInspector.h"

#include <gmock/gmock.h>

#include <filesystem>

using StoreInspector::Rows;
using StoreInspector::Value;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Each test gets m_store already opened on a new store in the fixture's folder.
class ConfigDBTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ASSERT_TRUE(m_store.OpenStore(m_dir.Path(), "VantorQT70"));
    }

    ConfigDB m_store;
};

// The id is left at 0 because AddKeyColor assigns it.
KeyColorRecord Color(int profile, int light, int keyCode, int keyRgb)
{
    return { 0, profile, light, keyCode, keyRgb };
}

// macro_value3 is always 0 here; tests set only the two values that SetKeyAssignment acts on.
KeyAssignmentRecord Assignment(int profile, int keyCode, int macroType, int value, int value2, std::string desc = "")
{
    return { 0, profile, keyCode, macroType, value, value2, 0, std::move(desc) };
}

} // namespace

TEST_F(ConfigDBTest, NewStoreHoldsTheSchemaAndFiveProfilesOfDefaults)
{
    // Path() is the same file that the fixture's StorePath() names.
    EXPECT_EQ(m_store.Path(), StorePath());
    EXPECT_TRUE(m_store.IsStoreOpen());
    ASSERT_TRUE(std::filesystem::exists(StorePath()));

    // SQLite keeps each creating statement's text from the object's name on, tabs included.
    const std::string tab8 = "\t\t\t\t\t\t\t\t";
    const char* const schemaQuery
        = "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY rowid";
    EXPECT_THAT(Rows(StorePath(), schemaQuery),
        ElementsAre("table|t_configdata|CREATE TABLE t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, " + tab8
                + "  profile INTEGER, key TEXT, value TEXT)",
            "table|t_userlight_data|CREATE TABLE t_userlight_data(light_id INTEGER PRIMARY KEY AUTOINCREMENT, " + tab8
                + "  profile INTEGER, name TEXT, speed INTEGER, brightness INTEGER)",
            "index|userlightindex|CREATE INDEX userlightindex ON t_userlight_data(light_id)",
            "table|t_key_rgb_data|CREATE TABLE t_key_rgb_data(rgb_id INTEGER PRIMARY KEY AUTOINCREMENT, " + tab8
                + "   profile INTEGER, light INTEGER, key_code INTEGER, key_rgb INTEGER)",
            "index|rgbindex|CREATE INDEX rgbindex ON t_key_rgb_data(rgb_id)",
            "table|t_key_macro_data|CREATE TABLE t_key_macro_data(key_id INTEGER PRIMARY KEY AUTOINCREMENT, " + tab8
                + "  profile INTEGER, key_code INTEGER, macro_type INTEGER, " + tab8
                + "  macro_value INTEGER, macro_value2 INTEGER, macro_value3 INTEGER, macro_desc TEXT)",
            "index|keyindex|CREATE INDEX keyindex ON t_key_macro_data(key_id)",
            "table|t_macro_data|CREATE TABLE t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, " + tab8
                + "  play_times INTEGER, delay_type INTEGER, delay_time INTEGER, name TEXT)",
            "index|macroidindex|CREATE INDEX macroidindex ON t_macro_data(macro_id)",
            "table|t_macrorecord|CREATE TABLE t_macrorecord(record_id INTEGER PRIMARY KEY AUTOINCREMENT, " + tab8
                + "  macro_id INTEGER, type INTEGER, record_index INTEGER, desc TEXT, value INTEGER)",
            "index|macrorecordindex|CREATE INDEX macrorecordindex ON t_macrorecord(record_id)",
            "table|t_musiclayer_data|CREATE TABLE t_musiclayer_data(layer_id INTEGER PRIMARY KEY AUTOINCREMENT, " + tab8
                + "   profile INTEGER, name TEXT, deviceindex INTEGER, foremode INTEGER, fore_amplitude INTEGER," + tab8
                + "   backmode INTEGER, backb_right INTEGER, sel INTEGER)",
            "index|musiclayerindex|CREATE INDEX musiclayerindex ON t_musiclayer_data(layer_id)"));

    std::vector<std::string> defaults;
    // Five profiles of seven keys each give 35 rows, written profile by profile in config_id
    // order.
    for (int profile = 1; profile <= 5; ++profile) {
        for (const char* row : { "version|1.0.1", "lightmode|1", "userlight|0", "disable_gamemode|0", "disable_win|0",
                 "disable_alttab|0", "disable_altf4|0" })
            defaults.push_back(std::to_string(profile) + "|" + row);
    }
    EXPECT_THAT(Rows(StorePath(), "SELECT profile, key, value FROM t_configdata ORDER BY config_id"),
        ElementsAreArray(defaults));
    // Only t_configdata gets default rows; every other table starts empty.
    for (const char* table : { "t_userlight_data", "t_key_rgb_data", "t_key_macro_data", "t_macro_data",
             "t_macrorecord", "t_musiclayer_data" })
        EXPECT_EQ(Value(StorePath(), (std::string("SELECT count(*) FROM ") + table).c_str()), "0") << table;
}

TEST_F(ConfigDBTest, ConfigValuesAndTheKeyboardLayoutRule)
{
    std::string value = "stale";
    // A successful read replaces the output, so "stale" becomes "1".
    EXPECT_TRUE(m_store.GetConfig(3, "lightmode", value));
    EXPECT_EQ(value, "1");
    EXPECT_TRUE(m_store.SetConfig(3, "lightmode", "11"));
    EXPECT_TRUE(m_store.GetConfig(3, "lightmode", value));
    EXPECT_EQ(value, "11");
    EXPECT_TRUE(m_store.GetConfig(2, "lightmode", value));
    EXPECT_EQ(value, "1") << "other profiles keep their own value";

    // A key that was never written is not created by SetConfig, which still succeeds.
    EXPECT_TRUE(m_store.SetConfig(1, "brightness", "5"));
    EXPECT_FALSE(m_store.GetConfig(1, "brightness", value));
    EXPECT_EQ(value, "");
    // Profile 6 has no rows, since the defaults cover only profiles 1 to 5.
    EXPECT_FALSE(m_store.GetConfig(6, "lightmode", value));

    // The first question for "keyboard_layout" answers false with "1" and creates the row.
    EXPECT_FALSE(m_store.GetConfig(1, "keyboard_layout", value));
    EXPECT_EQ(value, "1");
    EXPECT_TRUE(m_store.GetConfig(1, "keyboard_layout", value));
    EXPECT_EQ(value, "1");
    // The row is created only for profile 1, the one that was read.
    EXPECT_EQ(Value(StorePath(), "SELECT count(*) FROM t_configdata WHERE key = 'keyboard_layout'"), "1")
        << "only the profile asked for";
    EXPECT_TRUE(m_store.SetConfig(1, "keyboard_layout", "2"));
    EXPECT_TRUE(m_store.GetConfig(1, "keyboard_layout", value));
    EXPECT_EQ(value, "2");
}

TEST_F(ConfigDBTest, UserLights)
{
    EXPECT_EQ(m_store.AddUserLight("Custom 1"), 1);
    EXPECT_EQ(m_store.AddUserLight("Custom 2"), 2);
    EXPECT_TRUE(m_store.RenameUserLight(2, "Sunset"));
    ASSERT_EQ(m_store.AddKeyColor(Color(1, 1, 4, 0xFF)), 1);

    std::vector<UserLightRecord> lights(3); // list operations replace what the vector held
    ASSERT_EQ(m_store.ListUserLights(lights), 2);
    EXPECT_EQ(lights[0].lightId, 1);
    EXPECT_EQ(lights[0].name, "Custom 1");
    EXPECT_EQ(lights[1].lightId, 2);
    EXPECT_EQ(lights[1].name, "Sunset");
    for (const UserLightRecord& light : lights) {
        EXPECT_EQ(light.profile, 1);
        // A new light gets profile 1 with speed 10 and brightness 10.
        EXPECT_EQ(light.speed, 10);
        EXPECT_EQ(light.brightness, 10);
    }

    EXPECT_TRUE(m_store.DeleteUserLight(1));
    EXPECT_EQ(m_store.ListUserLights(lights), 1);
    EXPECT_EQ(m_store.CountKeyColors(), 1) << "the light's colours stay";
    // After light 1 is deleted, the next id is 3, not 1.
    EXPECT_EQ(m_store.AddUserLight("Custom 3"), 3) << "ids are not reused";

    // A reset clears the id counters, so the next light takes a used id again; it
    // starts without the colours the deleted light of that id left behind.
    ASSERT_EQ(m_store.AddKeyColor(Color(1, 3, 5, 0xFF00)), 2);
    EXPECT_TRUE(m_store.DeleteUserLight(3));
    m_store.ClearProfileMacros(1);
    // ClearProfileMacros resets the counters; with only light 2 left, the next id is one past the
    // highest row, 3.
    EXPECT_EQ(m_store.AddUserLight("Custom 4"), 3);
    std::vector<KeyColorRecord> colours;
    m_store.ListKeyColors(1, 3, colours);
    EXPECT_THAT(colours, testing::IsEmpty());
    m_store.ListKeyColors(1, 1, colours);
    EXPECT_EQ(colours.size(), 1u) << "other lights keep theirs";
}

TEST_F(ConfigDBTest, KeyColorsAreListedPerSetWithoutUncolouredKeys)
{
    // A colour of 0 or of -1 counts as no colour, and such rows are left out of the lists below.
    const KeyColorRecord rows[] = {
        Color(1, ConfigDB::kProfileLight, 4, 0x0000FF),
        Color(1, ConfigDB::kProfileLight, 5, 0), // no colour
        Color(1, ConfigDB::kProfileLight, 6, -1), // no colour either
        Color(1, ConfigDB::kProfileLight, 7, 0x00FF00),
        Color(2, ConfigDB::kProfileLight, 4, 0xFF0000), // another profile
        Color(1, 3, 4, 0x123456), // a user light
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(m_store.AddKeyColor(rows[i]), static_cast<int>(i + 1));
    EXPECT_EQ(m_store.CountKeyColors(), 6);

    std::vector<KeyColorRecord> colors;
    // Of profile 1's profile-light rows, only keys 4 and 7 have a colour.
    ASSERT_EQ(m_store.ListKeyColors(1, ConfigDB::kProfileLight, colors), 2);
    EXPECT_EQ(colors[0].rgbId, 1);
    EXPECT_EQ(colors[0].keyCode, 4);
    EXPECT_EQ(colors[0].keyRgb, 0x0000FF);
    EXPECT_EQ(colors[1].keyCode, 7);
    EXPECT_EQ(colors[1].profile, 1);
    EXPECT_EQ(colors[1].light, ConfigDB::kProfileLight);

    // SetKeyColor updates the row of (profile, light, key) and never adds one.
    EXPECT_TRUE(m_store.SetKeyColor(Color(1, ConfigDB::kProfileLight, 5, 0xABCDEF)));
    // Setting key 4 to 0 keeps its row but drops it from the list.
    EXPECT_TRUE(m_store.SetKeyColor(Color(1, ConfigDB::kProfileLight, 4, 0)));
    // Key 99 has no row, so nothing changes, and the call still reports success; the count stays
    // at 6.
    EXPECT_TRUE(m_store.SetKeyColor(Color(1, ConfigDB::kProfileLight, 99, 0xABCDEF)));
    EXPECT_EQ(m_store.CountKeyColors(), 6);
    ASSERT_EQ(m_store.ListKeyColors(1, ConfigDB::kProfileLight, colors), 2);
    EXPECT_EQ(colors[0].keyCode, 5);
    EXPECT_EQ(colors[0].keyRgb, 0xABCDEF);
    EXPECT_EQ(colors[1].keyCode, 7);
    EXPECT_EQ(m_store.ListKeyColors(2, ConfigDB::kProfileLight, colors), 1);
    // The user light's colour is listed only under its own light number.
    EXPECT_EQ(m_store.ListKeyColors(1, 3, colors), 1);
    EXPECT_EQ(m_store.ListKeyColors(1, 4, colors), 0);
    EXPECT_THAT(colors, IsEmpty());
}

TEST_F(ConfigDBTest, ReplaceKeyColorsWritesTheWholeSetInOneTransaction)
{
    // The light's id is 1, since the store is new.
    const int light = m_store.AddUserLight("Custom 1");
    ASSERT_EQ(m_store.AddKeyColor(Color(1, light, 4, 0x111111)), 1);
    ASSERT_EQ(m_store.AddKeyColor(Color(3, light, 5, 0x222222)), 2); // same light under another profile
    ASSERT_EQ(m_store.AddKeyColor(Color(1, light + 1, 4, 0x333333)), 3); // another light, same key

    std::vector<KeyColorRecord> set;
    // Keys 4 to 129 give a set of 126 colours.
    for (int key = 4; key < 4 + 126; ++key)
        set.push_back(Color(1, light, key, 0x010000 + key));
    // The counter in the file header rises by one for each committed change, so a rise of exactly
    // 1 shows that the delete and all 126 inserts were committed together.
    const unsigned commitsBefore = StoreInspector::FileChangeCounter(StorePath());
    EXPECT_TRUE(m_store.ReplaceKeyColors(set));
    EXPECT_EQ(StoreInspector::FileChangeCounter(StorePath()), commitsBefore + 1);

    std::vector<KeyColorRecord> colors;
    ASSERT_EQ(m_store.ListKeyColors(1, light, colors), 126);
    EXPECT_EQ(colors.front().keyRgb, 0x010004);
    // The row of profile 3 for the same light is gone even though the set is for profile 1, so the
    // delete matches the light only.
    EXPECT_EQ(m_store.ListKeyColors(3, light, colors), 0) << "the delete ignores the profile";
    EXPECT_EQ(m_store.ListKeyColors(1, light + 1, colors), 1);
    // The 126 new rows plus the single row of light 2 make 127.
    EXPECT_EQ(m_store.CountKeyColors(), 127);
    // An empty set is accepted.
    EXPECT_TRUE(m_store.ReplaceKeyColors({}));
}

TEST_F(ConfigDBTest, KeyAssignmentIsDeletedAndInsertedPerProfileAndKey)
{
    EXPECT_EQ(m_store.SetKeyAssignment(Assignment(1, 4, 600, 0x29, 0, "Esc")), 1);
    EXPECT_EQ(m_store.SetKeyAssignment(Assignment(2, 4, 601, 0xB5, 0, "Next")), 2);
    // The same profile and key replace the row, so the old row 1 is deleted and the new row takes
    // id 3.
    EXPECT_EQ(m_store.SetKeyAssignment(Assignment(1, 4, 604, 0, 3, "Macro 3")), 3)
        << "macro_value2 alone makes an assignment";

    std::vector<KeyAssignmentRecord> assignments;
    ASSERT_EQ(m_store.ListKeyAssignments(1, assignments), 1);
    EXPECT_EQ(assignments[0].keyId, 3);
    EXPECT_EQ(assignments[0].profile, 1);
    EXPECT_EQ(assignments[0].keyCode, 4);
    EXPECT_EQ(assignments[0].macroType, 604);
    EXPECT_EQ(assignments[0].macroValue, 0);
    EXPECT_EQ(assignments[0].macroValue2, 3);
    EXPECT_EQ(assignments[0].macroDesc, "Macro 3");

    // Both values 0: the key is back to its default and no row remains.
    EXPECT_EQ(m_store.SetKeyAssignment(Assignment(1, 4, 600, 0, 0)), 0);
    EXPECT_EQ(m_store.ListKeyAssignments(1, assignments), 0);
    ASSERT_EQ(m_store.ListKeyAssignments(2, assignments), 1);
    EXPECT_EQ(assignments[0].macroDesc, "Next");

    // Key code 0 touches nothing.
    EXPECT_EQ(m_store.SetKeyAssignment(Assignment(2, 0, 600, 0, 0)), 0);
    EXPECT_EQ(m_store.SetKeyAssignment(Assignment(2, 0, 600, 0x29, 0)), 0);
    // The one row left is profile 2's.
    EXPECT_EQ(Value(StorePath(), "SELECT count(*) FROM t_key_macro_data"), "1");
}

TEST_F(ConfigDBTest, ClearingAssignmentsMacrosAndColors)
{
    for (int profile = 1; profile <= 2; ++profile)
        ASSERT_GT(m_store.SetKeyAssignment(Assignment(profile, 4, 604, 1, 0)), 0);
    ASSERT_EQ(m_store.AddMacro("one", 1, 0, 0), 1);
    ASSERT_EQ(m_store.AddMacro("two", 1, 0, 0), 2);
    ASSERT_GT(m_store.AddMacroEvent(1, 1, 0, "A", 65), 0);
    ASSERT_GT(m_store.AddMacroEvent(2, 1, 0, "B", 66), 0);
    ASSERT_EQ(m_store.AddUserLight("Custom 1"), 1);
    ASSERT_EQ(m_store.AddUserLight("Custom 2"), 2);
    ASSERT_TRUE(m_store.DeleteUserLight(2));

    // Macros are not stored per profile, so clearing one profile clears them all.
    m_store.ClearProfileMacros(1);
    std::vector<KeyAssignmentRecord> assignments;
    EXPECT_EQ(m_store.ListKeyAssignments(1, assignments), 0);
    EXPECT_EQ(m_store.ListKeyAssignments(2, assignments), 1);
    std::vector<MacroRecord> macros;
    EXPECT_EQ(m_store.ListMacros(macros), 0);
    EXPECT_EQ(m_store.CountMacroEvents(), 0);
    // Emptying sqlite_sequence is what resets the counters of every table.
    EXPECT_EQ(Value(StorePath(), "SELECT count(*) FROM sqlite_sequence"), "0");
    EXPECT_EQ(m_store.AddMacro("again", 1, 0, 0), 1) << "the counters start over";
    // With light 1 still in the table, the next id is one past the highest row, 2.
    EXPECT_EQ(m_store.AddUserLight("Custom 2"), 2) << "every table's counter, back to its highest row";

    ASSERT_EQ(m_store.AddKeyColor(Color(1, ConfigDB::kProfileLight, 4, 0xFF)), 1);
    ASSERT_EQ(m_store.AddKeyColor(Color(5, 2, 4, 0xFF)), 2);
    // Assignments of every profile are removed; colour rows are kept with their colour set to 0.
    m_store.ClearAllAssignmentsAndColors();
    EXPECT_EQ(m_store.ListKeyAssignments(2, assignments), 0);
    EXPECT_EQ(m_store.CountKeyColors(), 2) << "colour rows stay, uncoloured";
    EXPECT_EQ(Value(StorePath(), "SELECT count(*) FROM t_key_rgb_data WHERE key_rgb <> 0"), "0");
    EXPECT_EQ(m_store.ListMacros(macros), 1) << "macros are not touched";
}

TEST_F(ConfigDBTest, Macros)
{
    // The arguments are the name, play times, delay type and delay time, as the reads below show.
    EXPECT_EQ(m_store.AddMacro("Combo", 3, 1, 250), 1);
    EXPECT_EQ(m_store.AddMacro("Spam", 1, 0, 0), 2);
    EXPECT_TRUE(m_store.RenameMacro(1, "Combo 2"));
    // The record holds the id, a name, play times, delay type and delay time; the name in it is
    // not written.
    EXPECT_TRUE(m_store.SetMacroOptions({ 2, "ignored", 9, 2, 40 }));

    MacroRecord macro;
    ASSERT_TRUE(m_store.GetMacro(1, macro));
    EXPECT_EQ(macro.macroId, 1);
    EXPECT_EQ(macro.name, "Combo 2");
    EXPECT_EQ(macro.playTimes, 3);
    EXPECT_EQ(macro.delayType, 1);
    EXPECT_EQ(macro.delayTime, 250);
    ASSERT_TRUE(m_store.GetMacro(2, macro));
    EXPECT_EQ(macro.name, "Spam") << "SetMacroOptions leaves the name";
    EXPECT_EQ(macro.playTimes, 9);
    EXPECT_EQ(macro.delayType, 2);
    EXPECT_EQ(macro.delayTime, 40);

    // -5 makes it clear that the successful read wrote the value.
    int playTimes = -5;
    EXPECT_TRUE(m_store.GetMacroPlayTimes(2, playTimes));
    EXPECT_EQ(playTimes, 9);
    // A missing id returns false for both reads.
    EXPECT_FALSE(m_store.GetMacroPlayTimes(7, playTimes));
    EXPECT_FALSE(m_store.GetMacro(7, macro));

    std::vector<MacroRecord> macros;
    ASSERT_EQ(m_store.ListMacros(macros), 2);
    EXPECT_EQ(macros[0].name, "Combo 2");
    EXPECT_EQ(macros[1].name, "Spam");
}

TEST_F(ConfigDBTest, MacroEventsAreOrderedAndGoWithTheirMacro)
{
    const int first = m_store.AddMacro("first", 1, 0, 0);
    const int second = m_store.AddMacro("second", 1, 0, 0);
    // Stored out of order; read back by record_index.
    EXPECT_EQ(m_store.AddMacroEvent(first, 2, 1, "A up", 65), 1);
    EXPECT_EQ(m_store.AddMacroEvent(first, 3, 2, "50 ms", 50), 2);
    EXPECT_EQ(m_store.AddMacroEvent(first, 1, 0, "A down", 65), 3);
    EXPECT_GT(m_store.AddMacroEvent(second, 1, 0, "B down", 66), 0);
    EXPECT_EQ(m_store.CountMacroEvents(), 4);

    std::vector<MacroEventRecord> events;
    ASSERT_EQ(m_store.ListMacroEvents(first, events), 3);
    // "A down" was added third, so it carries record id 3 yet comes first by record_index.
    EXPECT_EQ(events[0].recordId, 3);
    EXPECT_EQ(events[0].macroId, first);
    EXPECT_EQ(events[0].type, 1);
    EXPECT_EQ(events[0].recordIndex, 0);
    EXPECT_EQ(events[0].desc, "A down");
    EXPECT_EQ(events[0].value, 65);
    EXPECT_EQ(events[1].desc, "A up");
    EXPECT_EQ(events[2].desc, "50 ms");

    EXPECT_TRUE(m_store.DeleteMacro(first));
    EXPECT_EQ(m_store.ListMacroEvents(first, events), 0);
    EXPECT_EQ(m_store.ListMacroEvents(second, events), 1) << "another macro's events stay";
    MacroRecord macro;
    EXPECT_FALSE(m_store.GetMacro(first, macro));

    EXPECT_TRUE(m_store.DeleteMacroEvents(second));
    EXPECT_EQ(m_store.CountMacroEvents(), 0);
    EXPECT_TRUE(m_store.GetMacro(second, macro)) << "the macro itself stays";
    // Deleting an id with no rows still reports success.
    EXPECT_TRUE(m_store.DeleteMacro(99)) << "deleting nothing is no failure";
}

TEST_F(ConfigDBTest, MusicSettingsLiveInRowOne)
{
    MusicLayerRecord layer;
    // The table starts empty, so there is no row 1 to read.
    EXPECT_FALSE(m_store.GetMusicLayer(layer));
    // The update succeeds but creates no row.
    EXPECT_TRUE(m_store.SetMusicLayer(layer));
    EXPECT_FALSE(m_store.GetMusicLayer(layer)) << "an update creates no row";

    // A new layer gets profile 1, device 0, fore mode 9, amplitude 300, back mode 0, brightness
    // 100 and sel 0.
    ASSERT_EQ(m_store.AddMusicLayer("Music 1"), 1);
    ASSERT_TRUE(m_store.GetMusicLayer(layer));
    EXPECT_EQ(layer.layerId, 1);
    EXPECT_EQ(layer.profile, 1);
    EXPECT_EQ(layer.name, "Music 1");
    EXPECT_EQ(layer.deviceIndex, 0);
    EXPECT_EQ(layer.foreMode, 9);
    EXPECT_EQ(layer.foreAmplitude, 300);
    EXPECT_EQ(layer.backMode, 0);
    EXPECT_EQ(layer.backBright, 100);
    EXPECT_EQ(Value(StorePath(), "SELECT sel FROM t_musiclayer_data"), "0");

    // The update always goes to row 1, whatever id the record carries.
    EXPECT_TRUE(m_store.SetMusicLayer({ 7, 3, "ignored", 2, 4, 150, 1, 40 }));
    ASSERT_TRUE(m_store.GetMusicLayer(layer));
    EXPECT_EQ(layer.layerId, 1);
    EXPECT_EQ(layer.name, "Music 1");
    EXPECT_EQ(layer.deviceIndex, 2);
    EXPECT_EQ(layer.foreMode, 4);
    EXPECT_EQ(layer.foreAmplitude, 150);
    EXPECT_EQ(layer.backMode, 1);
    EXPECT_EQ(layer.backBright, 40);

    std::vector<MusicLayerRecord> layers;
    ASSERT_EQ(m_store.ListMusicLayers(layers), 1);
    EXPECT_EQ(layers[0].layerId, 1);
    EXPECT_EQ(layers[0].name, "Music 1");
}

TEST_F(ConfigDBTest, TextsAreStoredAsGiven)
{
    const int macroId = m_store.AddMacro("x", 1, 0, 0);
    const std::string names[] = {
        "\xE5\xAE\x8F 1", // Chinese
        "",
        "it's \"quoted\"; DROP TABLE t_macro_data; --",
        "tab\tand\nnewline",
        std::string(2000, 'n'),
    };
    MacroRecord macro;
    for (const std::string& name : names) {
        // The quote marks and SQL text come back unchanged, and the table survives, so names are
        // stored as values and never run as statements.
        ASSERT_TRUE(m_store.RenameMacro(macroId, name));
        ASSERT_TRUE(m_store.GetMacro(macroId, macro));
        EXPECT_EQ(macro.name, name);
    }
    // An empty name is stored as text, not as NULL.
    EXPECT_EQ(Value(StorePath(), "SELECT typeof(name) FROM t_macro_data"), "text") << "an empty name is text, not NULL";

    // Bytes that are no UTF-8 (written by some other tool) come back replaced.
    ASSERT_TRUE(StoreInspector::Exec(StorePath(), "UPDATE t_macro_data SET name = CAST(x'41FF42' AS TEXT)"));
    ASSERT_TRUE(m_store.GetMacro(macroId, macro));
    // The invalid byte is read back as the replacement character, with the letters on each side
    // kept.
    EXPECT_EQ(macro.name, "A\xEF\xBF\xBD" "B");
    ASSERT_TRUE(StoreInspector::Exec(StorePath(), "UPDATE t_macro_data SET name = NULL"));
    ASSERT_TRUE(m_store.GetMacro(macroId, macro));
    // A NULL name reads back as an empty string.
    EXPECT_EQ(macro.name, "");
}

TEST_F(ConfigDBTest, ReopeningKeepsWhatWasStored)
{
    ASSERT_TRUE(m_store.SetConfig(2, "disable_win", "1"));
    ASSERT_TRUE(m_store.CloseStore());
    EXPECT_FALSE(m_store.IsStoreOpen());
    std::string value;
    // After CloseStore, reads and writes fail until the store is opened again.
    EXPECT_FALSE(m_store.GetConfig(2, "disable_win", value));
    EXPECT_FALSE(m_store.SetConfig(2, "disable_win", "0"));

    ASSERT_TRUE(m_store.OpenStore(m_dir.Path(), "VantorQT70"));
    EXPECT_TRUE(m_store.GetConfig(2, "disable_win", value));
    EXPECT_EQ(value, "1");
    // 35 is the default 5 profiles times 7 keys, so reopening did not add the defaults again.
    EXPECT_EQ(Value(StorePath(), "SELECT count(*) FROM t_configdata"), "35") << "an existing file is not filled again";
}

TEST_F(ConfigDBTest, OpeningAnotherModelKeepsTheOpenConnection)
{
    // The caller closes the store when a keyboard goes; until then the first file stays.
    EXPECT_TRUE(m_store.OpenStore(m_dir.Path(), "VantorQT60"));
    EXPECT_FALSE(std::filesystem::exists(StorePath("VantorQT60")));
    EXPECT_EQ(m_store.Path(), StorePath("VantorQT60"));

    ConfigDB other;
    ASSERT_TRUE(other.OpenStore(m_dir.Path(), "VantorQT80"));
    // Path() now names the QT80 file, yet the write below still lands in the QT70 file that the
    // connection holds.
    ASSERT_TRUE(m_store.OpenStore(m_dir.Path(), "VantorQT80"));
    ASSERT_TRUE(m_store.SetConfig(1, "lightmode", "7"));
    std::string value;
    ASSERT_TRUE(other.GetConfig(1, "lightmode", value));
    EXPECT_EQ(value, "1");
    EXPECT_EQ(Value(StorePath(), "SELECT value FROM t_configdata WHERE profile = 1 AND key = 'lightmode'"), "7");

    ASSERT_TRUE(m_store.CloseStore());
    // Only after CloseStore does a new OpenStore connect to the QT80 file, which the other store
    // then sees.
    ASSERT_TRUE(m_store.OpenStore(m_dir.Path(), "VantorQT80"));
    ASSERT_TRUE(m_store.SetConfig(1, "lightmode", "8"));
    ASSERT_TRUE(other.GetConfig(1, "lightmode", value));
    EXPECT_EQ(value, "8");
}

TEST_F(ConfigDBTest, AStoreInMemoryHasTheDefaultsAndLeavesTheFileAlone)
{
    ASSERT_TRUE(m_store.SetConfig(1, "lightmode", "7"));
    // The in-memory store starts with the default rows, so profile 1's lightmode is "1" again, not
    // the "7" just written.
    ASSERT_TRUE(m_store.OpenInMemory());
    std::string value;
    ASSERT_TRUE(m_store.GetConfig(1, "lightmode", value));
    EXPECT_EQ(value, "1");
    ASSERT_TRUE(m_store.SetConfig(1, "lightmode", "9"));
    EXPECT_GT(m_store.AddUserLight("only in memory"), 0);

    // The file keeps the value written before the switch; nothing done in memory reaches it.
    EXPECT_EQ(Value(StorePath(), "SELECT value FROM t_configdata WHERE profile = 1 AND key = 'lightmode'"), "7");
    EXPECT_EQ(Value(StorePath(), "SELECT count(*) FROM t_userlight_data"), "0");
    // No file is made under the name ":memory:".
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST_F(ConfigDBTest, TextIsStoredAsValidUtf8)
{
    const std::string broken = "Light \xC3\x28 \xFF end";
    const int light = m_store.AddUserLight(broken);
    ASSERT_GT(light, 0);
    const std::string stored = StoreInspector::Value(StorePath(), "SELECT hex(name) FROM t_userlight_data");
    // AddUserLight stores replacement characters in place of the invalid bytes, while the valid
    // text around them is kept.
    EXPECT_EQ(stored, "4C6967687420EFBFBD2820EFBFBD20656E64") << "each bad sequence became U+FFFD";
    ASSERT_TRUE(m_store.RenameUserLight(light, "Sunset \xE2\x98\x80"));
    // Valid UTF-8 is stored unchanged.
    EXPECT_EQ(StoreInspector::Value(StorePath(), "SELECT name FROM t_userlight_data"), "Sunset \xE2\x98\x80");
}

TEST_F(ConfigDBTest, ReplacedKeyColoursKeepTheLastColourOfAKeyNamedTwice)
{
    const int light = m_store.AddUserLight("Custom 1");
    const KeyColorRecord set[] = { Color(1, light, 4, 0x11), Color(1, light, 5, 0x22), Color(1, light, 4, 0x33) };
    ASSERT_TRUE(m_store.ReplaceKeyColors(set));
    std::vector<KeyColorRecord> colors;
    // Key 4 appears twice in the set but leaves one row, with the later colour, listed after key
    // 5.
    ASSERT_EQ(m_store.ListKeyColors(1, light, colors), 2);
    EXPECT_EQ(colors[0].keyCode, 5);
    EXPECT_EQ(colors[1].keyCode, 4);
    EXPECT_EQ(colors[1].keyRgb, 0x33);
}
