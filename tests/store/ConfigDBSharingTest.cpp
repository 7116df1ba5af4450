// The main window and the macro dialogs each keep a ConfigDB on the same file, and one
// ConfigDB is used from the UI thread and worker threads.
#include "vantordriver/store/ConfigDB.h"

#include "tests/store/StoreFixture.h"
#include "tests/store/StoreInspector.h"

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace {

// Both ConfigDB objects are opened on the same file in SetUp, standing in for the main window and
// the macro editor.
class ConfigDBSharingTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ASSERT_TRUE(m_window.OpenStore(m_dir.Path(), "VantorQT70"));
        ASSERT_TRUE(m_macroEditor.OpenStore(m_dir.Path(), "VantorQT70"));
    }

    ConfigDB m_window;
    ConfigDB m_macroEditor;
};

} // namespace

TEST_F(ConfigDBSharingTest, TwoStoresOnOneFileSeeEachOthersWrites)
{
    const int macroId = m_macroEditor.AddMacro("Combo", 1, 0, 0);
    ASSERT_EQ(macroId, 1);
    // The assignment's value is the macro id the other connection just made, so it refers to a row
    // written elsewhere.
    ASSERT_EQ(m_window.SetKeyAssignment({ 0, 1, 4, 604, macroId, 0, 0, "Combo" }), 1);
    ASSERT_EQ(m_macroEditor.AddMacroEvent(macroId, 1, 0, "A down", 65), 1);
    // The id is 2 because the editor's connection already took 1.
    ASSERT_EQ(m_window.AddMacro("Other", 1, 0, 0), 2) << "ids continue across connections";
    ASSERT_EQ(m_macroEditor.AddMacroEvent(macroId, 2, 1, "A up", 65), 2);
    ASSERT_TRUE(m_window.RenameMacro(macroId, "Combo 2"));

    MacroRecord macro;
    ASSERT_TRUE(m_macroEditor.GetMacro(macroId, macro));
    EXPECT_EQ(macro.name, "Combo 2");
    std::vector<MacroEventRecord> events;
    EXPECT_EQ(m_window.ListMacroEvents(macroId, events), 2);
    std::vector<KeyAssignmentRecord> assignments;
    EXPECT_EQ(m_macroEditor.ListKeyAssignments(1, assignments), 1);

    ASSERT_TRUE(m_macroEditor.DeleteMacro(macroId));
    // Deleting the macro through one connection removes its events as the other connection sees
    // them.
    EXPECT_EQ(m_window.CountMacroEvents(), 0);
}

// Without a busy time-out a write that meets the other connection's lock fails at once
// with "database is locked"; with it the write waits for the lock to go.
TEST_F(ConfigDBSharingTest, WriteWaitsForTheOtherConnectionsLock)
{
    // A plain SQLite connection holds the write lock that the store has to wait for.
    SQLiteDB holder;
    ASSERT_TRUE(holder.Open(StorePath().c_str(), {}, SQLITE_OPEN_READWRITE));
    // BEGIN IMMEDIATE takes the write lock at once, before any statement needs it.
    ASSERT_EQ(holder.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(holder.Exec("UPDATE t_configdata SET value = '5' WHERE profile = 2 AND key = 'lightmode'"), SQLITE_OK);

    std::atomic<bool> released = false;
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The flag is set before END, so seeing it true after SetConfig returns means the write
        // waited through the sleep of 300 ms.
        released = true;
        holder.Exec("END");
    });
    EXPECT_TRUE(m_window.SetConfig(1, "lightmode", "7"));
    EXPECT_TRUE(released) << "the write went through only after the lock was released";
    other.join();

    std::string value;
    ASSERT_TRUE(m_macroEditor.GetConfig(1, "lightmode", value));
    EXPECT_EQ(value, "7");
    ASSERT_TRUE(m_macroEditor.GetConfig(2, "lightmode", value));
    // The holder's update was committed by its END, alongside the store's write.
    EXPECT_EQ(value, "5");
}

TEST_F(ConfigDBSharingTest, ConcurrentWritersLoseNothing)
{
    constexpr int kMacrosPerWriter = 25;
    std::vector<int> windowIds, editorIds, sharedIds;
    const auto writeMacros = [](ConfigDB& store, const char* name, std::vector<int>& ids) {
        for (int i = 0; i < kMacrosPerWriter; ++i) {
            const int macroId = store.AddMacro(name, 1, 0, 0);
            ids.push_back(macroId);
            store.AddMacroEvent(macroId, 1, 0, name, i);
        }
    };
    // Two connections, and a second thread on the first connection's object.
    std::thread window([&] { writeMacros(m_window, "window", windowIds); });
    // The second thread uses m_window itself, so one ConfigDB object is used from two threads at
    // once.
    std::thread shared([&] { writeMacros(m_window, "shared", sharedIds); });
    std::thread editor([&] {
        writeMacros(m_macroEditor, "editor", editorIds);
        std::vector<KeyColorRecord> colors;
        for (int key = 4; key < 130; ++key)
            colors.push_back({ 0, 1, 2, key, 0xFF });
        EXPECT_TRUE(m_macroEditor.ReplaceKeyColors(colors));
    });
    window.join();
    shared.join();
    editor.join();

    std::set<int> ids;
    for (const auto* list : { &windowIds, &editorIds, &sharedIds }) {
        for (int id : *list) {
            EXPECT_GT(id, 0);
            ids.insert(id);
        }
    }
    // Three writers of 25 macros each must give 75 distinct ids.
    EXPECT_EQ(ids.size(), 3u * kMacrosPerWriter) << "every macro got an id of its own";
    std::vector<MacroRecord> macros;
    EXPECT_EQ(m_window.ListMacros(macros), 3 * kMacrosPerWriter);
    EXPECT_EQ(m_window.CountMacroEvents(), 3 * kMacrosPerWriter);
    std::vector<MacroEventRecord> events;
    for (int id : ids) {
        ASSERT_EQ(m_macroEditor.ListMacroEvents(id, events), 1);
        MacroRecord macro;
        ASSERT_TRUE(m_macroEditor.GetMacro(id, macro));
        EXPECT_EQ(events[0].desc, macro.name) << "each event belongs to the macro its writer created";
    }
    std::vector<KeyColorRecord> colors;
    EXPECT_EQ(m_window.ListKeyColors(1, 2, colors), 126);
}
