/*
 * Keeps a per-model profile store in one SQLite file and checks it on opening. OpenStore creates
 * the store when the file is missing; otherwise it opens the file and lets InspectSchema pick one
 * of four outcomes: use it, fill an empty one, rename a non-database aside and start fresh, or
 * close it. Statement failures reach m_failures through Queries(), and open failures through
 * NoteFailure; callers snapshot FailureCount before an operation and compare afterwards. Every
 * public method takes the recursive m_lock, and nested calls such as CreateStore, then
 * WriteSchemaAndDefaults, then FillProfileDefaults take it again.
 */
#include "vantordriver/store/ConfigDB.h"

#include "vantordriver/store/DataFolder.h"
#include "vantordriver/store/SQLiteAutoTransaction.h"
#include "vantordriver/store/StoreQuery.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace {

// Without SQLITE_OPEN_CREATE, opening a path that vanished fails instead of making an empty file.
// FULLMUTEX puts the connection in SQLite's serialized mode.
constexpr int kOpenExisting = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
constexpr int kOpenOrCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

// Files of earlier builds were created with exactly these statements, tab runs included,
// and sqlite_master keeps their text; they stay as they are.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\t\t\t\t\t\t\t\t  profile INTEGER, key TEXT, value TEXT)",
    "CREATE TABLE IF NOT EXISTS t_userlight_data(light_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\t\t\t\t\t\t\t\t  profile INTEGER, name TEXT, speed INTEGER, brightness INTEGER)",
    "CREATE INDEX IF NOT EXISTS userlightindex ON t_userlight_data(light_id)",
    "CREATE TABLE IF NOT EXISTS t_key_rgb_data(rgb_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\t\t\t\t\t\t\t\t   profile INTEGER, light INTEGER, key_code INTEGER, key_rgb INTEGER)",
    "CREATE INDEX IF NOT EXISTS rgbindex ON t_key_rgb_data(rgb_id)",
    "CREATE TABLE IF NOT EXISTS t_key_macro_data(key_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\t\t\t\t\t\t\t\t  profile INTEGER, key_code INTEGER, macro_type INTEGER, "
    "\t\t\t\t\t\t\t\t  macro_value INTEGER, macro_value2 INTEGER, macro_value3 INTEGER, macro_desc TEXT)",
    "CREATE INDEX IF NOT EXISTS keyindex ON t_key_macro_data(key_id)",
    "CREATE TABLE IF NOT EXISTS t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\t\t\t\t\t\t\t\t  play_times INTEGER, delay_type INTEGER, delay_time INTEGER, name TEXT)",
    "CREATE INDEX IF NOT EXISTS macroidindex ON t_macro_data(macro_id)",
    "CREATE TABLE IF NOT EXISTS t_macrorecord(record_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\t\t\t\t\t\t\t\t  macro_id INTEGER, type INTEGER, record_index INTEGER, desc TEXT, value INTEGER)",
    "CREATE INDEX IF NOT EXISTS macrorecordindex ON t_macrorecord(record_id)",
    "CREATE TABLE IF NOT EXISTS t_musiclayer_data(layer_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\t\t\t\t\t\t\t\t   profile INTEGER, name TEXT, deviceindex INTEGER, foremode INTEGER, fore_amplitude INTEGER,"
    "\t\t\t\t\t\t\t\t   backmode INTEGER, backb_right INTEGER, sel INTEGER)",
    "CREATE INDEX IF NOT EXISTS musiclayerindex ON t_musiclayer_data(layer_id)",
};

// The columns the operations read by position, table by table, as the schema creates them.
struct StoreTable {
    const char* name;
    std::vector<std::string_view> columns;
};

const StoreTable kTables[] = {
    { "t_configdata", { "config_id", "profile", "key", "value" } },
    { "t_userlight_data", { "light_id", "profile", "name", "speed", "brightness" } },
    { "t_key_rgb_data", { "rgb_id", "profile", "light", "key_code", "key_rgb" } },
    { "t_key_macro_data",
        { "key_id", "profile", "key_code", "macro_type", "macro_value", "macro_value2", "macro_value3", "macro_desc" } },
    { "t_macro_data", { "macro_id", "play_times", "delay_type", "delay_time", "name" } },
    { "t_macrorecord", { "record_id", "macro_id", "type", "record_index", "desc", "value" } },
    { "t_musiclayer_data",
        { "layer_id", "profile", "name", "deviceindex", "foremode", "fore_amplitude", "backmode", "backb_right" } },
};

constexpr const char* kInsertConfig = "INSERT INTO t_configdata(profile, key, value) VALUES (?, ?, ?);";

struct ProfileDefault {
    const char* key;
    const char* value;
};

// Seven rows per profile: with five profiles a new store gets 35 t_configdata rows.
constexpr ProfileDefault kProfileDefaults[] = {
    { "version", "1.0.1" },
    { "lightmode", "1" },
    { "userlight", "0" },
    { "disable_gamemode", "0" },
    { "disable_win", "0" },
    { "disable_alttab", "0" },
    { "disable_altf4", "0" },
};

constexpr int kProfileCount = 5;

// Not among the defaults: GetConfig creates it with "1" the first time it is missing.
constexpr std::string_view kKeyboardLayoutKey = "keyboard_layout";
constexpr std::string_view kKeyboardLayoutDefault = "1";

} // namespace

bool ConfigDB::OpenStore(const std::string& dataFolder, const std::string& word)
{
    std::lock_guard lock(m_lock);
    m_path = StoreFilePath(dataFolder, word);
    m_setAsideNotice.clear();
    m_failures.lastReason.clear();
    std::error_code error;
    // An error while checking the path makes exists return false, so the path is handled as
    // missing and CreateStore runs.
    if (!std::filesystem::exists(m_path, error))
        return m_open = CreateStore();
    // An already open connection is taken as it is, without InspectSchema running again.
    if (m_connection.IsOpen())
        return m_open = true;
    // Opening is the one failure here noted by hand; it raises the count that FailureCount
    // reports.
    m_open = m_connection.Open(m_path.c_str(), {}, kOpenExisting);
    if (!m_open) {
        NoteFailure("it cannot be opened");
        return false;
    }
    switch (InspectSchema()) {
    case SchemaState::Complete:
        break;
    // A store whose creation never finished (the program ended before its one
    // transaction did) is a database without a single table: complete it.
    case SchemaState::Empty:
        m_open = WriteSchemaAndDefaults();
        break;
    case SchemaState::NotADatabase:
        m_open = SetAsideAndCreate();
        break;
    // The connection is closed, so every later operation fails quietly until another store is
    // opened.
    case SchemaState::Unusable:
        m_connection.Close();
        m_open = false;
        break;
    }
    return m_open;
}

bool ConfigDB::OpenInMemory()
{
    std::lock_guard lock(m_lock);
    // Close fails while a statement is still prepared; the store already open then stays open and
    // in use.
    if (!m_connection.Close())
        return false;
    m_path = ":memory:";
    m_setAsideNotice.clear();
    m_failures.lastReason.clear();
    // SQLite's ":memory:" name gives a new, empty database on every open, which CreateStore then
    // fills.
    return m_open = CreateStore();
}

ConfigDB::SchemaState ConfigDB::InspectSchema()
{
    std::vector<std::string> tables;
    const bool listed = StoreQuery::Select(Queries(), "OpenStore",
        "SELECT name FROM sqlite_master WHERE type = 'table'", {},
        [&](const SQLiteStatement& row) { tables.push_back(StoreQuery::ColumnString(row, 0)); });
    // Only SQLITE_NOTADB leads to renaming the file; any other read error refuses the store
    // without touching it.
    if (!listed)
        return m_connection.ErrorCode() == SQLITE_NOTADB ? SchemaState::NotADatabase : SchemaState::Unusable;
    // A file holding schema objects but no table, such as only a view, is not Empty. No kTables
    // entry is found in it, so it counts as Complete.
    if (tables.empty() && !HoldsAnySchemaObject())
        return SchemaState::Empty;
    // Rows are read by column position, so a table of another build whose columns differ
    // would fill the wrong fields; such a store is refused. A missing table is not: the
    // operations on it fail and say so.
    for (const StoreTable& table : kTables) {
        if (std::find(tables.begin(), tables.end(), table.name) == tables.end())
            continue;
        std::vector<std::string> columns;
        const std::string pragma = "PRAGMA table_info(" + std::string(table.name) + ")";
        StoreQuery::Select(Queries(), "OpenStore", pragma.c_str(), {},
            [&](const SQLiteStatement& row) { columns.push_back(StoreQuery::ColumnString(row, 1)); });
        // Example: t_musiclayer_data is created with nine columns ending in sel, but eight are
        // listed, so sel is never compared.
        for (size_t i = 0; i < table.columns.size(); ++i)
            if (i >= columns.size() || columns[i] != table.columns[i]) {
                NoteFailure("it was made by another program: column " + std::to_string(i + 1) + " of "
                    + table.name + " is not " + std::string(table.columns[i]));
                return SchemaState::Unusable;
            }
    }
    return SchemaState::Complete;
}

bool ConfigDB::HoldsAnySchemaObject()
{
    int objects = 0;
    // A failed count leaves objects at 0, so an unreadable sqlite_master counts as holding
    // nothing.
    StoreQuery::SelectFirstInt(Queries(), "OpenStore", "SELECT count(*) FROM sqlite_master", {}, objects);
    return objects > 0;
}

bool ConfigDB::SetAsideAndCreate()
{
    m_connection.Close();
    // The file is kept under a new name rather than reused or overwritten: it may be
    // something the user wants back, put there by mistake.
    const std::string kept = m_path + ".not-a-database-" + std::to_string(std::time(nullptr));
    std::error_code error;
    std::filesystem::rename(m_path, kept, error);
    if (error) {
        NoteFailure("it is no database and cannot be moved aside: " + error.message());
        return false;
    }
    // The failed read that showed the file is no database is answered by this.
    m_failures = {};
    m_setAsideNotice = "the profile store " + m_path + " was no database: it is kept as " + kept
        + " and a new store was started";
    Platform::Log(Platform::LogLevel::Warning, "store", "%s", m_setAsideNotice.c_str());
    // The connection was closed above, so CreateStore opens a new file under the old path.
    return CreateStore();
}

void ConfigDB::NoteFailure(const std::string& reason)
{
    // The count only grows, apart from the reset in SetAsideAndCreate.
    ++m_failures.count;
    m_failures.lastReason = reason;
    Platform::Log(Platform::LogLevel::Warning, "store", "%s: %s", m_path.c_str(), reason.c_str());
}

uint64_t ConfigDB::FailureCount() const
{
    std::lock_guard lock(m_lock);
    return m_failures.count;
}

std::string ConfigDB::LastFailure() const
{
    std::lock_guard lock(m_lock);
    // lastReason is empty after OpenStore or CloseStore cleared it and no failure followed.
    return "the profile store " + m_path + ": " + m_failures.lastReason;
}

std::string ConfigDB::SetAsideNotice() const
{
    std::lock_guard lock(m_lock);
    return m_setAsideNotice;
}

bool ConfigDB::CreateStore()
{
    std::lock_guard lock(m_lock);
    // An open connection returns true and writes nothing, whatever file m_path now names.
    if (m_connection.IsOpen())
        return true;
    // With no path set, because OpenStore never ran, this fails without noting a failure.
    if (m_path.empty() || !m_connection.Open(m_path.c_str(), {}, kOpenOrCreate))
        return false;
    return WriteSchemaAndDefaults();
}

bool ConfigDB::WriteSchemaAndDefaults()
{
    // One transaction: a new store is written to disk once instead of once per row,
    // which keeps the first start with a keyboard quick.
    SQLiteAutoTransaction transaction(&m_connection);
    // Result codes are ORed together, so the sum is only good for comparing with SQLITE_OK; it
    // cannot tell which statement failed.
    int combined = SQLITE_OK;
    for (const char* statement : kSchema)
        combined |= m_connection.Exec(statement);
    if (combined != SQLITE_OK)
        Platform::Log(Platform::LogLevel::Warning, "store", "creating the tables of %s failed", m_path.c_str());
    // The defaults are inserted even after a schema statement failed; their own insert failures
    // reach m_failures through Queries().
    for (int profile = 1; profile <= kProfileCount; ++profile)
        FillProfileDefaults(profile);
    return combined == SQLITE_OK;
}

void ConfigDB::FillProfileDefaults(int profile)
{
    // The caller may already hold m_lock; the recursive mutex lets this take it again.
    std::lock_guard lock(m_lock);
    for (const auto& [key, value] : kProfileDefaults)
        StoreQuery::Write(Queries(), "FillProfileDefaults", kInsertConfig, { profile, key, value });
}

bool ConfigDB::CloseStore()
{
    std::lock_guard lock(m_lock);
    const bool closed = m_connection.Close();
    // m_open is false afterwards even when Close failed and the connection stays open.
    m_open = false;
    m_failures.lastReason.clear();
    return closed;
}

bool ConfigDB::IsStoreOpen() const
{
    std::lock_guard lock(m_lock);
    return m_open;
}

std::string ConfigDB::Path() const
{
    std::lock_guard lock(m_lock);
    return m_path;
}

bool ConfigDB::SetConfig(int profile, std::string_view key, std::string_view value)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(Queries(), "SetConfig",
        "UPDATE t_configdata SET value = ? WHERE profile = ? and key = ?", { value, profile, key });
}

bool ConfigDB::GetConfig(int profile, std::string_view key, std::string& value)
{
    std::lock_guard lock(m_lock);
    value.clear();
    bool found = false;
    const bool ranToEnd = StoreQuery::Select(Queries(), "GetConfig",
        "SELECT value FROM t_configdata WHERE profile = ? and key = ?", { profile, key },
        [&](const SQLiteStatement& row) {
            // No constraint keeps (profile, key) unique; with duplicate rows, the first row SQLite
            // returns wins.
            if (found)
                return;
            value = StoreQuery::ColumnString(row, 0);
            found = true;
        });
    if (found)
        return true;
    // Only a read that ran without error creates the row, so a failing store is not written to.
    // value holds "1" even when this insert fails.
    if (ranToEnd && key == kKeyboardLayoutKey) {
        value = std::string(kKeyboardLayoutDefault);
        StoreQuery::Write(Queries(), "GetConfig", kInsertConfig, { profile, key, kKeyboardLayoutDefault });
    }
    return false;
}
