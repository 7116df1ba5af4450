// Stores that cannot work: closed, not a database, read-only, missing folder, made by an
// older or another build. Every operation fails, the failure is counted with its reason,
// and nothing already stored changes.
#include "vantordriver/store/ConfigDB.h"

#include "tests/store/StoreFixture.h"
#include "tests/store/StoreInspector.h"
#include "tests/support/FileModes.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using StoreInspector::Value;

namespace {

// Every write with the result that means "nothing stored".
void ExpectWritesFail(ConfigDB& store)
{
    // SCOPED_TRACE tags any failure below with "writes", so a report shows which helper the
    // failing check came from.
    SCOPED_TRACE("writes");
    EXPECT_FALSE(store.SetConfig(1, "lightmode", "3"));
    EXPECT_EQ(store.AddUserLight("Custom"), -1);
    EXPECT_FALSE(store.RenameUserLight(1, "Renamed"));
    EXPECT_FALSE(store.DeleteUserLight(1));
    EXPECT_EQ(store.AddKeyColor({ 0, 1, 20, 4, 0xFF }), -1);
    const KeyColorRecord colors[] = { { 0, 1, 2, 4, 0xFF }, { 0, 1, 2, 5, 0xFF } };
    EXPECT_FALSE(store.ReplaceKeyColors(colors));
    EXPECT_FALSE(store.SetKeyColor({ 0, 1, 20, 4, 0xFF }));
    // SetKeyAssignment reports failure with 0, not with -1 as the other adding calls do.
    EXPECT_EQ(store.SetKeyAssignment({ 0, 1, 4, 600, 0x29, 0, 0, "Esc" }), 0);
    // These calls return nothing, so their effect is checked only by the byte comparisons of the
    // file that the tests make afterwards.
    store.ClearProfileMacros(1);
    store.ClearAllAssignmentsAndColors();
    EXPECT_EQ(store.AddMacro("m", 1, 0, 0), -1);
    EXPECT_FALSE(store.RenameMacro(1, "n"));
    EXPECT_FALSE(store.SetMacroOptions({ 1, "", 2, 0, 0 }));
    EXPECT_FALSE(store.DeleteMacro(1));
    EXPECT_EQ(store.AddMacroEvent(1, 1, 0, "A", 65), -1);
    EXPECT_FALSE(store.DeleteMacroEvents(1));
    EXPECT_EQ(store.AddMusicLayer("Music 1"), -1);
    EXPECT_FALSE(store.SetMusicLayer({ 1, 1, "", 0, 9, 300, 0, 100 }));
    store.FillProfileDefaults(1);
}

// Every read with the result that means "nothing there".
void ExpectReadsFindNothing(ConfigDB& store)
{
    SCOPED_TRACE("reads");
    // The "stale" start shows that a failed GetConfig clears the output rather than leaving it as
    // it was.
    std::string value = "stale";
    EXPECT_FALSE(store.GetConfig(1, "lightmode", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(store.GetConfig(1, "keyboard_layout", value));
    // Each vector starts with one element so that a zero result also proves the list call emptied
    // it.
    std::vector<UserLightRecord> lights(1);
    EXPECT_EQ(store.ListUserLights(lights), 0);
    EXPECT_TRUE(lights.empty());
    std::vector<KeyColorRecord> colors(1);
    EXPECT_EQ(store.ListKeyColors(1, 20, colors), 0);
    EXPECT_TRUE(colors.empty());
    EXPECT_EQ(store.CountKeyColors(), 0);
    std::vector<KeyAssignmentRecord> assignments(1);
    EXPECT_EQ(store.ListKeyAssignments(1, assignments), 0);
    EXPECT_TRUE(assignments.empty());
    int playTimes = 0;
    EXPECT_FALSE(store.GetMacroPlayTimes(1, playTimes));
    MacroRecord macro;
    EXPECT_FALSE(store.GetMacro(1, macro));
    std::vector<MacroRecord> macros(1);
    EXPECT_EQ(store.ListMacros(macros), 0);
    std::vector<MacroEventRecord> events(1);
    EXPECT_EQ(store.ListMacroEvents(1, events), 0);
    EXPECT_EQ(store.CountMacroEvents(), 0);
    std::vector<MusicLayerRecord> layers(1);
    EXPECT_EQ(store.ListMusicLayers(layers), 0);
    MusicLayerRecord layer;
    EXPECT_FALSE(store.GetMusicLayer(layer));
}

// The fixture provides m_dir and StorePath(); FillStore and FileBytes add a filled store and a
// byte snapshot of its file.
class ConfigDBBadInputTest : public StoreFixture {
protected:
    // A store with a little of everything in it.
    void FillStore()
    {
        // This ConfigDB lives only inside FillStore, so the test's own store opens a file that no
        // other object of the test holds.
        ConfigDB store;
        ASSERT_TRUE(store.OpenStore(m_dir.Path(), "VantorQT70"));
        ASSERT_TRUE(store.SetConfig(1, "lightmode", "11"));
        // Every id is 1 because the store was just created and each table is empty.
        ASSERT_EQ(store.AddUserLight("Custom 1"), 1);
        ASSERT_EQ(store.AddKeyColor({ 0, 1, 20, 4, 0xFF }), 1);
        ASSERT_EQ(store.SetKeyAssignment({ 0, 1, 4, 600, 0x29, 0, 0, "Esc" }), 1);
        ASSERT_EQ(store.AddMacro("m", 1, 0, 0), 1);
        ASSERT_EQ(store.AddMacroEvent(1, 1, 0, "A", 65), 1);
        ASSERT_EQ(store.AddMusicLayer("Music 1"), 1);
    }

    // A missing file reads as "<missing>", so the before-and-after comparisons still work when the
    // file is absent.
    std::string FileBytes() const { return Platform::ReadWholeFile(StorePath()).value_or("<missing>"); }
};

} // namespace

TEST_F(ConfigDBBadInputTest, StoreThatWasNeverOpenedOrIsClosed)
{
    ConfigDB never;
    EXPECT_FALSE(never.IsStoreOpen());
    // CreateStore fails because no OpenStore ever gave this object a path.
    EXPECT_FALSE(never.CreateStore()) << "no path was ever asked for";
    ExpectWritesFail(never);
    ExpectReadsFindNothing(never);
    // Closing a store that was never opened still reports success.
    EXPECT_TRUE(never.CloseStore());

    FillStore();
    const std::string before = FileBytes();
    ConfigDB closed;
    ASSERT_TRUE(closed.OpenStore(m_dir.Path(), "VantorQT70"));
    ASSERT_TRUE(closed.CloseStore());
    ExpectWritesFail(closed);
    ExpectReadsFindNothing(closed);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(ConfigDBBadInputTest, StoreWhoseCreationWasCutShortIsCompleted)
{
    // What a creation leaves when the program ends before its transaction does.
    ASSERT_TRUE(Platform::WriteFileAtomically(StorePath(), ""));
    // An empty file at the store path is treated as an unfinished creation: OpenStore completes it
    // with the schema and defaults.
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(m_dir.Path(), "VantorQT70"));
    std::string value;
    // Profile 5 is the last of the default profiles, so finding its lightmode shows that the
    // defaults were written in full.
    EXPECT_TRUE(store.GetConfig(5, "lightmode", value));
    EXPECT_EQ(value, "1");
    EXPECT_EQ(store.AddUserLight("Custom 1"), 1);
}

TEST_F(ConfigDBBadInputTest, FileThatIsNoDatabaseIsKeptAsideAndANewStoreStarted)
{
    const std::string garbage(4096, '\x5A');
    ASSERT_TRUE(Platform::WriteFileAtomically(StorePath(), "This is no SQLite file. " + garbage));
    const std::string before = FileBytes();
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(m_dir.Path(), "VantorQT70"));
    // Setting the bad file aside and starting over is not counted as a failure.
    EXPECT_EQ(store.FailureCount(), 0u);

    std::vector<std::filesystem::path> keptAside;
    // The store lives in the "db" folder of m_dir, and a set-aside file keeps the store's name
    // followed by a ".not-a-database-" suffix.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir / "db"))
        if (entry.path().filename().string().starts_with("VantorQT70_datav2.db.not-a-database-"))
            keptAside.push_back(entry.path());
    ASSERT_EQ(keptAside.size(), 1u);
    EXPECT_EQ(Platform::ReadWholeFile(keptAside[0].string()), before) << "the file is kept byte for byte";
    const std::string notice = store.SetAsideNotice();
    // The notice names both the path that was replaced and the path where the old bytes now lie.
    EXPECT_NE(notice.find(StorePath()), std::string::npos) << notice;
    EXPECT_NE(notice.find(keptAside[0].string()), std::string::npos) << notice;

    std::string value;
    EXPECT_TRUE(store.GetConfig(1, "lightmode", value)) << "the new store has its defaults";
    EXPECT_EQ(store.AddUserLight("Custom 1"), 1);
}

TEST_F(ConfigDBBadInputTest, StoreWhoseColumnsDifferIsRefusedAtOpen)
{
    // Read by position, this table would put delay_time into the name and the name into
    // play_times.
    ASSERT_TRUE(StoreInspector::Exec(StorePath(),
        "CREATE TABLE t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, key TEXT, value TEXT);"
        "CREATE TABLE t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, play_times INTEGER);"
        "INSERT INTO t_macro_data(name, play_times) VALUES ('old', 2);"));
    const std::string before = FileBytes();
    ConfigDB store;
    // The open fails because the columns of t_macro_data are not the ones expected; the store is
    // not repaired and stays closed.
    EXPECT_FALSE(store.OpenStore(m_dir.Path(), "VantorQT70"));
    EXPECT_FALSE(store.IsStoreOpen());
    // LastFailure names both the table that differs and the file, so the message alone locates the
    // problem.
    EXPECT_NE(store.LastFailure().find("t_macro_data"), std::string::npos) << store.LastFailure();
    EXPECT_NE(store.LastFailure().find(StorePath()), std::string::npos) << store.LastFailure();
    ExpectReadsFindNothing(store);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(ConfigDBBadInputTest, EveryFailedStatementIsCountedWithItsReason)
{
    FillStore();
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(m_dir.Path(), "VantorQT70"));
    // The table is dropped through a second connection after the open, so the store only finds out
    // when a statement needs it.
    ASSERT_TRUE(StoreInspector::Exec(StorePath(), "DROP TABLE t_macrorecord"));
    const uint64_t before = store.FailureCount();
    // A write to another table still succeeds and leaves the counter as it was.
    EXPECT_TRUE(store.SetConfig(1, "lightmode", "2"));
    EXPECT_EQ(store.FailureCount(), before);
    EXPECT_EQ(store.AddMacroEvent(1, 1, 0, "A", 65), -1);
    // The one failing statement adds exactly one to the counter.
    EXPECT_EQ(store.FailureCount(), before + 1);
    // LastFailure carries SQLite's own error text.
    EXPECT_NE(store.LastFailure().find("no such table: t_macrorecord"), std::string::npos) << store.LastFailure();
}

TEST_F(ConfigDBBadInputTest, ReadOnlyFile)
{
    // The test needs file modes to be enforced; Enforced() must hold, or the chmod below would not
    // stop writes.
    const TestSupport::ScopedFileModesEnforced asAnyUser;
    ASSERT_TRUE(asAnyUser.Enforced());
    FillStore();
    // Mode 0444 lets every user read the file and none write it.
    ASSERT_EQ(::chmod(StorePath().c_str(), 0444), 0);
    const std::string before = FileBytes();
    ConfigDB store;
    // Opening a file that cannot be written still succeeds; only the writes fail.
    ASSERT_TRUE(store.OpenStore(m_dir.Path(), "VantorQT70"));
    ExpectWritesFail(store);
    // "readonly" comes from SQLite's error text for a write to such a file.
    EXPECT_NE(store.LastFailure().find("readonly"), std::string::npos) << store.LastFailure();
    std::string value;
    EXPECT_TRUE(store.GetConfig(1, "lightmode", value)) << "reading still works";
    EXPECT_EQ(value, "11");
    EXPECT_EQ(store.CountMacroEvents(), 1);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(ConfigDBBadInputTest, MissingFolder)
{
    // Without the "db" folder there is nowhere to put the store file.
    std::filesystem::remove(m_dir / "db");
    ConfigDB store;
    EXPECT_FALSE(store.OpenStore(m_dir.Path(), "VantorQT70"));
    EXPECT_FALSE(store.IsStoreOpen());
    // A failed open does not create the folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "db"));
    ExpectWritesFail(store);
    ExpectReadsFindNothing(store);
}

TEST_F(ConfigDBBadInputTest, OlderStoreWithoutSomeRowsAndTables)
{
    // This older layout has only the config and macro tables, and only one config row, lightmode
    // of profile 1.
    ASSERT_TRUE(StoreInspector::Exec(StorePath(),
        "CREATE TABLE t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, key TEXT, value TEXT);"
        "INSERT INTO t_configdata(profile, key, value) VALUES (1, 'lightmode', '4');"
        "CREATE TABLE t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, play_times INTEGER, delay_type INTEGER,"
        " delay_time INTEGER, name TEXT);"
        "INSERT INTO t_macro_data(play_times, delay_type, delay_time, name) VALUES (2, 0, 0, 'old');"));
    ConfigDB store;
    // An existing file is used as found: the missing tables and rows are not added at open.
    ASSERT_TRUE(store.OpenStore(m_dir.Path(), "VantorQT70")) << "an existing file is opened, not completed";

    std::string value;
    EXPECT_TRUE(store.GetConfig(1, "lightmode", value));
    EXPECT_EQ(value, "4");
    // SetConfig reports success even though it changes no row, because the disable_win row does
    // not exist.
    EXPECT_TRUE(store.SetConfig(1, "disable_win", "1")) << "a missing row is not created, quietly";
    EXPECT_FALSE(store.GetConfig(1, "disable_win", value));
    EXPECT_EQ(value, "");

    // The macro table exists; its events' table does not.
    EXPECT_FALSE(store.DeleteMacro(1));
    std::vector<MacroRecord> macros;
    // The macro row is still gone: its delete is not undone when the events' delete fails.
    EXPECT_EQ(store.ListMacros(macros), 0) << "the macro went, the events' delete failed";
    EXPECT_EQ(store.AddMacroEvent(1, 1, 0, "A", 65), -1);
    EXPECT_EQ(store.CountMacroEvents(), 0);
    // The music table is missing too, so adding a layer fails and reading one finds nothing.
    EXPECT_EQ(store.AddMusicLayer("Music 1"), -1);
    MusicLayerRecord layer;
    EXPECT_FALSE(store.GetMusicLayer(layer));
    EXPECT_EQ(store.CountKeyColors(), 0);
    // Three entries: the two tables plus sqlite_sequence, which the AUTOINCREMENT columns create.
    EXPECT_EQ(Value(StorePath(), "SELECT count(*) FROM sqlite_master"), "3") << "no table was added";
    EXPECT_EQ(Value(StorePath(), "SELECT value FROM t_configdata"), "4");
}
