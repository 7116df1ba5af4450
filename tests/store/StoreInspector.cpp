/*
 * Opens a store file with a new SQLite connection on each call, runs a query and returns its rows
 * as strings; Exec runs writable SQL the same way, and FileChangeCounter reads the counter
 * straight from the file's header bytes without SQLite.
 */
#include "tests/store/StoreInspector.h"

#include "platform/core/Files.h"

#include <sqlite3.h>

namespace StoreInspector {

namespace {

// sqlite3_exec callback: joins one row's columns with '|' and returns 0 so the query goes on.
int AppendRow(void* rows, int columns, char** values, char**)
{
    std::string row;
    for (int i = 0; i < columns; ++i) {
        if (i > 0)
            row += '|';
        row += values[i] ? values[i] : "NULL";
    }
    static_cast<std::vector<std::string>*>(rows)->push_back(row);
    return 0;
}

} // namespace

std::vector<std::string> Rows(const std::string& path, const char* sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only, so inspecting cannot change the store.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to five seconds on a lock held by the connection under test instead of failing
        // at once.
        sqlite3_busy_timeout(db, 5000);
        // An error becomes a row of its own, so Value returns the message rather than an empty
        // string.
        if (sqlite3_exec(db, sql, AppendRow, &rows, nullptr) != SQLITE_OK)
            rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    }
    // Closed even when the open failed, since sqlite3_open_v2 can hand back a connection then.
    sqlite3_close(db);
    return rows;
}

std::string Value(const std::string& path, const char* sql)
{
    const std::vector<std::string> rows = Rows(path, sql);
    // Only the first row counts; any further rows are dropped.
    return rows.empty() ? std::string() : rows.front();
}

bool Exec(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK
        && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

unsigned FileChangeCounter(const std::string& path)
{
    const auto content = Platform::ReadWholeFile(path);
    // The counter sits in bytes 24 to 27; a missing or shorter file gives 0.
    if (!content || content->size() < 28)
        return 0;
    const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>((*content)[i])); };
    // Big-endian: bytes 00 00 01 02 give 258.
    return byte(24) << 24 | byte(25) << 16 | byte(26) << 8 | byte(27);
}

} // namespace StoreInspector
