#pragma once

#include "vantordriver/store/SQLiteStatement.h"

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

// One connection to an SQLite file. Every call returns SQLite's own result codes (or a
// bool) and leaves retrying and reporting to the caller.
class SQLiteDB {
public:
    using ExecCallback = int (*)(void* argument, int columns, char** values, char** names);

    // How long a statement waits for another connection's lock on the same file (the
    // main window and the macro editor each keep one) before it gives up with SQLITE_BUSY.
    static constexpr int kBusyTimeoutMs = 5000;

    SQLiteDB() = default;
    virtual ~SQLiteDB();
    SQLiteDB(const SQLiteDB&) = delete;
    SQLiteDB& operator=(const SQLiteDB&) = delete;

    // Drops any connection held, then opens path with the sqlite3_open_v2 flags. The
    // system library carries no encryption codec, so a non-empty key cannot be applied:
    // Open then fails without touching the file rather than open it in the clear.
    bool Open(const char* path, std::string_view key, int flags);
    bool IsOpen() const { return m_handle != nullptr; }
    // True when nothing is held afterwards; fails (and keeps the connection) while
    // statements of it are still prepared.
    bool Close();

    // Finalises whatever the statement held, then prepares sql into it. A negative
    // length passes the text with its terminating zero.
    int Prepare(SQLiteStatement& statement, const char* sql, int length = -1);
    int Exec(const char* sql, ExecCallback callback = nullptr, void* argument = nullptr);
    // -1 when not open.
    int64_t LastInsertRowId() const;
    // SQLite's text for the connection's last failure, for logs.
    const char* ErrorMessage() const;
    // SQLite's primary result code of the connection's last failure; SQLITE_MISUSE when
    // not open.
    int ErrorCode() const;
    // A transaction is open on the connection (it is not in autocommit mode).
    bool InTransaction() const;

private:
    void Release();

    sqlite3* m_handle = nullptr;
};
