/*
 * Owns one sqlite3 handle from Open until Release or Close, and Prepare fills an SQLiteStatement
 * through its friend access. Every method checks the handle first and answers SQLITE_MISUSE, -1,
 * "not open" or false when there is none.
 */
#include "vantordriver/store/SQLiteDB.h"

#include "platform/core/Log.h"

#include <cstring>

SQLiteDB::~SQLiteDB()
{
    Release();
}

// sqlite3_close_v2 never leaves the handle half-owned: should a statement still be
// prepared, the connection lingers until that statement is finalised.
void SQLiteDB::Release()
{
    if (!m_handle)
        return;
    // Stops any statement still running on the connection before it is closed.
    sqlite3_interrupt(m_handle);
    sqlite3_close_v2(m_handle);
    m_handle = nullptr;
}

bool SQLiteDB::Open(const char* path, std::string_view key, int flags)
{
    Release();
    if (!path)
        return false;
    if (!key.empty()) {
        Platform::Log(Platform::LogLevel::Error, "store",
            "%s: this SQLite has no encryption codec; a keyed database cannot be opened", path);
        return false;
    }
    const int resultCode = sqlite3_open_v2(path, &m_handle, flags, nullptr);
    if (resultCode != SQLITE_OK) {
        Platform::Log(Platform::LogLevel::Warning, "store", "cannot open %s: %s", path,
            sqlite3_errstr(resultCode));
        // sqlite3_open_v2 usually hands back a handle even when it fails; Release closes it and
        // clears m_handle.
        Release();
        return false;
    }
    sqlite3_busy_timeout(m_handle, kBusyTimeoutMs);
    return true;
}

bool SQLiteDB::Close()
{
    if (!m_handle)
        return true;
    // Plain sqlite3_close returns SQLITE_BUSY while statements remain, and m_handle is kept then,
    // unlike Release, which hands the handle to close_v2.
    if (sqlite3_close(m_handle) != SQLITE_OK)
        return false;
    m_handle = nullptr;
    return true;
}

int SQLiteDB::Prepare(SQLiteStatement& statement, const char* sql, int length)
{
    statement.Finalize();
    if (!m_handle || !sql)
        return SQLITE_MISUSE;
    if (length < 0)
        length = static_cast<int>(std::strlen(sql)) + 1;
    return sqlite3_prepare_v2(m_handle, sql, length, &statement.m_statement, nullptr);
}

int SQLiteDB::Exec(const char* sql, ExecCallback callback, void* argument)
{
    if (!m_handle || !sql)
        return SQLITE_MISUSE;
    return sqlite3_exec(m_handle, sql, callback, argument, nullptr);
}

int64_t SQLiteDB::LastInsertRowId() const
{
    if (!m_handle)
        return -1;
    return sqlite3_last_insert_rowid(m_handle);
}

const char* SQLiteDB::ErrorMessage() const
{
    return m_handle ? sqlite3_errmsg(m_handle) : "not open";
}

int SQLiteDB::ErrorCode() const
{
    // Masking strips the extended part, so SQLITE_BUSY_SNAPSHOT, for example, reads as
    // SQLITE_BUSY.
    return m_handle ? sqlite3_errcode(m_handle) & 0xFF : SQLITE_MISUSE;
}

// sqlite3_get_autocommit returns zero only between a BEGIN and its END.
bool SQLiteDB::InTransaction() const { return m_handle && !sqlite3_get_autocommit(m_handle); }
