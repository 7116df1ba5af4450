#include "vantordriver/store/ConfigDB.h"

#include "vantordriver/store/DataFolder.h"
#include "vantordriver/store/SQLiteAutoTransaction.h"
#include "vantordriver/store/StoreQuery.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>

namespace {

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

constexpr const char* kInsertConfig = "INSERT INTO t_configdata(profile, key, value) VALUES (?, ?, ?);";

struct ProfileDefault {
    const char* key;
    const char* value;
};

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
    std::error_code error;
    if (!std::filesystem::exists(m_path, error))
        return m_open = CreateStore();
    if (m_connection.IsOpen())
        return m_open = true;
    m_open = m_connection.Open(m_path.c_str(), {}, kOpenExisting);
    // A store whose creation never finished (the program ended before its one
    // transaction did) is a database without a single table: complete it. A store with
    // some tables is an older build's and is used as it is.
    if (m_open && HoldsNoSchema())
        m_open = WriteSchemaAndDefaults();
    return m_open;
}

bool ConfigDB::HoldsNoSchema()
{
    int objects = -1;
    const int result = m_connection.Exec("SELECT count(*) FROM sqlite_master",
        [](void* count, int, char** values, char**) {
            *static_cast<int*>(count) = values[0] ? std::atoi(values[0]) : -1;
            return 0;
        },
        &objects);
    return result == SQLITE_OK && objects == 0;
}

bool ConfigDB::CreateStore()
{
    std::lock_guard lock(m_lock);
    if (m_connection.IsOpen())
        return true;
    if (m_path.empty() || !m_connection.Open(m_path.c_str(), {}, kOpenOrCreate))
        return false;
    return WriteSchemaAndDefaults();
}

bool ConfigDB::WriteSchemaAndDefaults()
{
    // One transaction: a new store is written to disk once instead of once per row,
    // which keeps the first start with a keyboard quick.
    SQLiteAutoTransaction transaction(&m_connection);
    int combined = SQLITE_OK;
    for (const char* statement : kSchema)
        combined |= m_connection.Exec(statement);
    if (combined != SQLITE_OK)
        Platform::Log(Platform::LogLevel::Warning, "store", "creating the tables of %s failed", m_path.c_str());
    for (int profile = 1; profile <= kProfileCount; ++profile)
        FillProfileDefaults(profile);
    return combined == SQLITE_OK;
}

void ConfigDB::FillProfileDefaults(int profile)
{
    std::lock_guard lock(m_lock);
    for (const auto& [key, value] : kProfileDefaults)
        StoreQuery::Write(m_connection, "FillProfileDefaults", kInsertConfig, { profile, key, value });
}

bool ConfigDB::CloseStore()
{
    std::lock_guard lock(m_lock);
    const bool closed = m_connection.Close();
    m_open = false;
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
    return StoreQuery::Write(m_connection, "SetConfig",
        "UPDATE t_configdata SET value = ? WHERE profile = ? and key = ?", { value, profile, key });
}

bool ConfigDB::GetConfig(int profile, std::string_view key, std::string& value)
{
    std::lock_guard lock(m_lock);
    value.clear();
    bool found = false;
    const bool ranToEnd = StoreQuery::Select(m_connection, "GetConfig",
        "SELECT value FROM t_configdata WHERE profile = ? and key = ?", { profile, key },
        [&](const SQLiteStatement& row) {
            if (found)
                return;
            value = StoreQuery::ColumnString(row, 0);
            found = true;
        });
    if (found)
        return true;
    if (ranToEnd && key == kKeyboardLayoutKey) {
        value = std::string(kKeyboardLayoutDefault);
        StoreQuery::Write(m_connection, "GetConfig", kInsertConfig, { profile, key, kKeyboardLayoutDefault });
    }
    return false;
}
