// What vantorctl says and returns when the profile store or the keyboard fails it: every
// writing command fails with one line naming what failed, and nothing is reported as
// done that was not.
#include "vantordriver/store/SQLiteDB.h"

#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <sys/stat.h>

namespace {

using TestSupport::ProcessResult;

// The commands that write to the store and to the keyboard, as a user types them.
const std::vector<std::vector<std::string>> kWritingCommands = {
    { "locks", "win=1" },
    { "light", "3" },
    { "key", "set", "0x04", "keys:B" },
    { "profile", "2" },
    { "userlight", "paint", "1", "0x04=FF0000" },
    { "reset" },
    { "macro", "add", "m", "--steps", "down:A,up:A" },
};

// Joins the words with single spaces for failure messages, for example {"light","3"} gives "light
// 3".
std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

class VantorctlFailures : public ::testing::Test {
protected:
    // Every run of one test shares the same data folder and trace file under the private home, so
    // the store a run creates persists into the next. The default demo keyboard is type 301.
    ProcessResult Run(const std::vector<std::string>& arguments, const std::string& deviceType = "301")
    {
        std::vector<std::string> all { "--demo=" + deviceType, "--data-dir", m_home.Dir() / "data", "--trace",
            TracePath() };
        all.insert(all.end(), arguments.begin(), arguments.end());
        return TestSupport::RunProcess(VANTORCTL, all);
    }

    // Every command at once, as separate processes.
    std::vector<ProcessResult> RunAll(const std::vector<std::vector<std::string>>& commands)
    {
        // Each command runs in its own std::async thread, so the processes contend for the store
        // at the same time.
        std::vector<std::future<ProcessResult>> running;
        for (const auto& command : commands)
            running.push_back(std::async(std::launch::async, [this, command] { return Run(command); }));
        std::vector<ProcessResult> results;
        // Futures are collected in launch order, so results[i] always belongs to commands[i];
        // get() waits for each process.
        for (auto& result : running)
            results.push_back(result.get());
        return results;
    }

    std::string TracePath() const { return m_home.Dir() / "trace.txt"; }
    // The store's fixed place in the data folder; each test first runs "status" so that this file
    // exists before it is damaged or read.
    std::string StorePath() const { return m_home.Dir() / "data/db/VantorQT70_datav2.db"; }

    // The reports the host sent in the last run.
    int HostReportsInTrace() const
    {
        // Each trace line starts with a time and a direction; only the directions "set-feature"
        // and "output" count as reports the host sent.
        std::ifstream trace(TracePath());
        int reports = 0;
        for (std::string line; std::getline(trace, line);) {
            std::istringstream fields(line);
            std::string ms, direction;
            fields >> ms >> direction;
            reports += direction == "set-feature" || direction == "output";
        }
        return reports;
    }

    std::string StoreValue(const std::string& sql) const
    {
        SQLiteDB db;
        std::string value;
        // Opened read-only, so checking a value never changes the store. If it cannot be opened or
        // no row comes back, the result is "".
        if (db.Open(StorePath().c_str(), {}, SQLITE_OPEN_READONLY))
            db.Exec(sql.c_str(), [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
                return 0;
            }, &value);
        return value;
    }

    TestSupport::IsolatedHome m_home;
};

// Like ExpectOneErrorLine, but it requires exit status 1, accepts several required parts, and
// leaves standard output unchecked.
void ExpectOneLineFailure(const ProcessResult& result, const std::vector<std::string>& parts, const std::string& what)
{
    EXPECT_EQ(result.exitStatus, 1) << what << "\n" << result.out << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << what << ": " << result.err;
    EXPECT_EQ(result.err.rfind("vantorctl: ", 0), 0u) << what << ": " << result.err;
    for (const std::string& part : parts)
        EXPECT_NE(result.err.find(part), std::string::npos) << what << ": " << result.err;
}

} // namespace

// One table: each damaged store state against every writing command.
TEST_F(VantorctlFailures, EveryWriteOnAStoreThatCannotTakeItFailsNamingTheStore)
{
    struct State {
        const char* name;
        std::function<void()> damage;
        std::string reason;
    };
    const std::string store = StorePath();
    // Each state is one way the store file can fail a writer, paired with the text the error must
    // contain.
    const State states[] = {
        { "a folder in its place",
            [&] {
                // The file is removed first, because create_directory does not replace an existing
                // file at that path.
                std::filesystem::remove(store);
                std::filesystem::create_directory(store);
            },
            "cannot be opened" },
        { "a missing table",
            [&] { SQLiteDB db; db.Open(store.c_str(), {}, SQLITE_OPEN_READWRITE); db.Exec("DROP TABLE t_configdata"); },
            "no such table: t_configdata" },
        { "columns of another program",
            [&] {
                SQLiteDB db;
                db.Open(store.c_str(), {}, SQLITE_OPEN_READWRITE);
                // The macro table is replaced by one with only two columns.
                db.Exec("DROP TABLE t_macro_data; CREATE TABLE t_macro_data(macro_id INTEGER PRIMARY KEY, name TEXT)");
            },
            "made by another program" },
    };
    // Each state begins from nothing: the data folder is removed and a status run builds a new
    // store before it is damaged.
    for (const State& state : states) {
        std::filesystem::remove_all(m_home.Dir() / "data");
        ASSERT_EQ(Run({ "status" }).exitStatus, 0);
        state.damage();
        // All writing commands run together on the damaged store, and each must fail on its own
        // with the store's path and the reason.
        const std::vector<ProcessResult> results = RunAll(kWritingCommands);
        for (size_t i = 0; i < results.size(); ++i)
            ExpectOneLineFailure(results[i], { store, state.reason },
                std::string(state.name) + " / " + Joined(kWritingCommands[i]));
    }
}

TEST_F(VantorctlFailures, AStoreLockedByAnotherWriterFailsEveryWriteAndKeepsItsValues)
{
    // Sets a known value, light mode 5 in profile 1, to check after the locked attempts.
    ASSERT_EQ(Run({ "light", "5" }).exitStatus, 0);
    SQLiteDB holder;
    ASSERT_TRUE(holder.Open(StorePath().c_str(), {}, SQLITE_OPEN_READWRITE));
    // BEGIN IMMEDIATE takes the write lock and holds it while every command runs.
    ASSERT_EQ(holder.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    // Choosing a profile writes the settings, not the store, and is left out.
    std::vector<std::vector<std::string>> storeWrites = kWritingCommands;
    // std::erase removes the element equal to {"profile","2"} from the copy.
    std::erase(storeWrites, std::vector<std::string> { "profile", "2" });
    const std::vector<ProcessResult> results = RunAll(storeWrites);
    // RunAll has already waited for every process, so the lock is released only after all of them
    // tried to write.
    holder.Exec("ROLLBACK");
    for (size_t i = 0; i < results.size(); ++i)
        ExpectOneLineFailure(results[i], { StorePath(), "database is locked" }, Joined(storeWrites[i]));
    // Neither the light change nor the macro reached the store while it was locked.
    EXPECT_EQ(StoreValue("SELECT value FROM t_configdata WHERE profile = 1 AND key = 'lightmode'"), "5");
    EXPECT_EQ(StoreValue("SELECT count(*) FROM t_macro_data"), "0");
}

TEST_F(VantorctlFailures, AFileThatIsNoDatabaseIsKeptAsideAndTheCommandWorksOnANewStore)
{
    ASSERT_EQ(Run({ "status" }).exitStatus, 0);
    // Overwrites the store with plain text, which is no SQLite database.
    std::ofstream(StorePath(), std::ios::trunc) << "These are my notes, not a database.\n";
    const ProcessResult result = Run({ "light", "3" });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // Only the start of the kept-aside name is checked, since the suffix after ".not-a-database-"
    // is not fixed by the test.
    EXPECT_NE(result.err.find(StorePath() + " was no database: it is kept as " + StorePath() + ".not-a-database-"),
        std::string::npos)
        << result.err;
    // The command built a new store and wrote to it.
    EXPECT_EQ(StoreValue("SELECT value FROM t_configdata WHERE profile = 1 AND key = 'lightmode'"), "3");
}

TEST_F(VantorctlFailures, ReadsOfADamagedStoreSayItIsDamaged)
{
    ASSERT_EQ(Run({ "status" }).exitStatus, 0);
    {
        SQLiteDB db;
        // The block ends the SQLiteDB's lifetime before any vantorctl run opens the store.
        db.Open(StorePath().c_str(), {}, SQLITE_OPEN_READWRITE);
        db.Exec("DROP TABLE t_key_macro_data");
    }
    // Read-only commands that touch the dropped table must also fail with exit 1, naming the store
    // and the missing table.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>> {
             { "status" }, { "key", "list" }, { "macro", "list" }, { "userlight", "list" } })
        ExpectOneLineFailure(Run(command), { StorePath(), "no such table: t_key_macro_data" }, Joined(command));
}

// One table of (command, keyboard pulled out as the command starts sending) per model.
TEST_F(VantorctlFailures, EveryCommandFailsWhenTheKeyboardDoesNotTakeWhatItSends)
{
    struct Case {
        std::string deviceType;
        std::vector<std::string> command;
        std::string what;
    };
    const Case cases[] = {
        { "301", { "light", "3" }, "the light mode" },
        { "301", { "key", "set", "0x04", "keys:B" }, "the key assignment" },
        { "301", { "locks", "win=1" }, "the game locks" },
        { "301", { "profile", "2" }, "the profile switch" },
        { "301", { "userlight", "paint", "1", "0x04=FF0000" }, "the colours" },
        { "301", { "userlight", "save", "1", "2" }, "the custom light" },
        { "301", { "reset" }, "the cleared custom colours" },
        { "301", { "macro", "add", "m", "--steps", "down:A,up:A" }, "the macros" },
        { "101", { "light", "3" }, "the light mode" },
        { "101", { "key", "set", "0x04", "keys:B" }, "the key assignment" },
        { "101", { "userlight", "paint", "1", "0x04=FF0000" }, "the colours" },
        { "101", { "userlight", "save", "1", "2" }, "the custom light" },
        { "101", { "reset" }, "the key table" },
        { "102", { "key", "set", "0x04", "keys:B" }, "the key assignment" },
        { "102", { "profile", "2" }, "the profile switch" },
        { "102", { "light", "3" }, "the light mode" },
        { "201", { "key", "set", "0x04", "keys:B" }, "the key assignment" },
        { "201", { "light", "3" }, "the light mode" },
        { "206", { "userlight", "paint", "1", "0x04=FF0000" }, "the colours" },
    };
    for (const Case& c : cases) {
        // Removing the trace means the count below covers only this case's status run.
        std::filesystem::remove(TracePath()); // the trace is appended to
        ASSERT_EQ(Run({ "status" }, c.deviceType).exitStatus, 0);
        // One more than the reports the status run sent, for example 7 reports gives "8". Per the
        // test's heading, this is where the demo keyboard is pulled out, as the command starts
        // sending beyond the start-up reports.
        const std::string startUp = std::to_string(HostReportsInTrace() + 1);
        // Set only after the status run, and undone at the end of each iteration, so neither that
        // run nor the next case's is cut short.
        TestSupport::ScopedEnv unplug("VANTOR_DEMO_UNPLUG_AFTER", startUp);
        ExpectOneLineFailure(Run(c.command, c.deviceType), { "the keyboard", c.what },
            c.deviceType + " / " + Joined(c.command));
    }
}

TEST_F(VantorctlFailures, AnH70MacroTooLongForTheKeyboardIsRefusedForAKey)
{
    std::string steps;
    // Twenty repetitions of "down:A,up:A" make 40 key events, more than the 32 named in the later
    // message.
    for (int i = 0; i < 20; ++i)
        steps += std::string(steps.empty() ? "" : ",") + "down:A,up:A";
    ExpectOneLineFailure(Run({ "macro", "add", "long", "--steps", steps }), { "too long for the keyboard" },
        "macro add on the H70");
    EXPECT_EQ(StoreValue("SELECT count(*) FROM t_macro_data"), "0");
    // The QT70 shares the H70's store and takes the macro; the H70 still cannot play it.
    ASSERT_EQ(Run({ "macro", "add", "long", "--steps", steps }, "101").exitStatus, 0);
    const ProcessResult result = Run({ "key", "set", "0x04", "macro:1" });
    // Assigning that macro to a key on the H70 fails, and no key-to-macro row is written.
    ExpectOneLineFailure(result, { "cannot play macro 1", "more than 32 key events" }, "key set macro:1");
    EXPECT_EQ(StoreValue("SELECT count(*) FROM t_key_macro_data"), "0");
}

// Five programs painting different keys of one light at once: each key ends with its
// own painter's colour.
TEST_F(VantorctlFailures, ConcurrentPaintsOfOneLightLoseNoKey)
{
    ASSERT_EQ(Run({ "status" }).exitStatus, 0);
    // Each colour is a number whose lowest byte is red, for example 0x0000FF is red.
    const std::vector<std::pair<std::string, int>> keys = {
        { "0x04", 0x0000FF }, { "0x05", 0x00FF00 }, { "0x06", 0xFF0000 }, { "0x07", 0x00FFFF }, { "0x08", 0xFFFF00 }
    };
    std::vector<std::vector<std::string>> paints;
    for (const auto& [code, colour] : keys) {
        char rrggbb[7];
        // Prints the bytes low to high as RRGGBB, so 0x0000FF becomes "FF0000" and 0xFFFF00
        // becomes "00FFFF".
        std::snprintf(rrggbb, sizeof rrggbb, "%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
        paints.push_back({ "userlight", "paint", "1", code + "=" + rrggbb });
    }
    for (const ProcessResult& result : RunAll(paints))
        ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const auto& [code, colour] : keys)
        EXPECT_EQ(StoreValue("SELECT key_rgb FROM t_key_rgb_data WHERE light = 1 AND key_code = "
                      + std::to_string(std::stoi(code, nullptr, 16))),
            std::to_string(colour))
            << code;
}

// A FIFO, a device and an oversized file, as an import and in place of the settings and
// the model list: the import ends with one line naming why, the settings are ignored.
TEST_F(VantorctlFailures, HostileFilesEndInAClearErrorInsteadOfAHang)
{
    const std::string fifo = m_home.Dir() / "fifo.xml";
    // A FIFO with no writer, whose open for reading would block.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = m_home.Dir() / "huge.xml";
    std::ofstream(sparse).close();
    // resize_file makes a 3 GiB file (3 << 30 bytes) without writing its data.
    std::filesystem::resize_file(sparse, 3ull << 30);
    const std::pair<std::string, std::string> imports[] = {
        { fifo, "is not a regular file" },
        { "/dev/zero", "is not a regular file" },
        { sparse, "is larger than" },
    };
    // Each import must end with exit 1 and a line naming the file and why it was refused, instead
    // of blocking or reading without end.
    for (const auto& [file, reason] : imports)
        ExpectOneLineFailure(Run({ "userlight", "import", file }), { file, reason }, file);

    const std::string settings = m_home.Config() + "Vantor/demo/";
    std::filesystem::create_directories(settings);
    // An existing Vantor.ini is removed first, because create_symlink fails when the path already
    // exists.
    std::filesystem::remove(settings + "Vantor.ini");
    std::filesystem::create_symlink("/dev/zero", settings + "Vantor.ini");
    ASSERT_EQ(::mkfifo((settings + "Models.ini").c_str(), 0600), 0);
    // With the settings pointing at /dev/zero and the model list a FIFO, status must still exit 0
    // and find the H70.
    const ProcessResult status = Run({ "status" });
    EXPECT_EQ(status.exitStatus, 0) << status.err;
    EXPECT_NE(status.out.find("HOLM H70"), std::string::npos) << status.out;
}

TEST_F(VantorctlFailures, WhatCannotBeKeptAsGivenIsAUsageError)
{
    // The delay is the largest 32-bit signed int, far beyond the 31000 ms the message names, and
    // it is a usage error (status 2) instead of being stored clipped.
    const ProcessResult delay = Run({ "macro", "add", "m", "--steps", "down:A,delay:2147483647,up:A" });
    EXPECT_EQ(delay.exitStatus, 2);
    EXPECT_NE(delay.err.find("a delay is at most 31000 ms"), std::string::npos) << delay.err;
    // Called directly instead of through Run, because Run would add its own working --trace path.
    const ProcessResult trace = TestSupport::RunProcess(VANTORCTL,
        { "--demo=301", "--data-dir", m_home.Dir() / "data", "--trace", "/nonexistent/folder/trace.txt", "status" });
    EXPECT_EQ(trace.exitStatus, 2);
    EXPECT_NE(trace.err.find("--trace: cannot append to /nonexistent/folder/trace.txt"), std::string::npos) << trace.err;
}

// A layout file that is missing, damaged or without the keyboard's model: the commands
// that need its keys name the file and what is wrong, instead of a key it does not have.
TEST_F(VantorctlFailures, ALayoutWithoutTheModelsKeysIsNamedWithWhatIsWrong)
{
    const std::string folder = m_home.Dir() / "layout/";
    const std::string file = folder + "KeyboardLayout.xml";
    // Const for the whole test, so every run below reads its layout from this folder.
    const TestSupport::ScopedEnv layoutFolder("VANTOR_LAYOUT_FOLDER", folder);
    struct Layout {
        const char* content; // nullptr: no file at all
        const char* reason;
    };
    // Five layouts, from no file at all to a file whose model element has no keys, each with the
    // reason its error line must contain.
    const Layout layouts[] = {
        { nullptr, "No such file or directory" },
        { "<KeyboardLayout><LayoutVantorQT70>", "is not a single-root XML document" },
        { "<Layouts/>", "has no KeyboardLayout root" },
        { "<KeyboardLayout><LayoutVantorQT60/></KeyboardLayout>", "has no element for this model (LayoutVantorQT70)" },
        { "<KeyboardLayout><LayoutVantorQT70/></KeyboardLayout>", "has no KeyItems for this model" },
    };
    const std::vector<std::vector<std::string>> commands = {
        { "key", "set", "0x04", "keys:B" },
        { "userlight", "paint", "1", "0x04=FF0000" },
        { "userlight", "save", "1", "1" },
    };
    for (const Layout& layout : layouts) {
        // The folder is rebuilt for each layout, so a missing file leaves no earlier content
        // behind.
        std::filesystem::remove_all(folder);
        if (layout.content) {
            std::filesystem::create_directories(folder);
            std::ofstream(file) << layout.content;
        }
        // All three key-based commands must fail with exit 1 on every layout, naming the file and
        // the reason.
        for (const auto& command : commands)
            ExpectOneLineFailure(Run(command), { file, layout.reason }, Joined(command) + " / " + layout.reason);
    }
}
