#pragma once

#include "vantordriver/store/SQLiteDB.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// The statement runner behind every ConfigDB operation: prepare, bind the parameters in
// order, step, finalise, all inside one call, so that texts bound without a copy outlive
// the statement. Failures are logged with the operation's name. The caller holds the
// store's lock.
namespace StoreQuery {

using Parameter = std::variant<int, std::string_view>;
using Parameters = std::initializer_list<Parameter>;

// A failed statement: a warning with SQLite's text for the code, or only a debug line
// while the store is closed, where every operation fails by design.
void LogFailure(const SQLiteDB& database, const char* operation, int resultCode);

// Prepares sql into statement and binds the parameters; false (logged) on any failure.
bool PrepareBound(SQLiteDB& database, SQLiteStatement& statement, const char* operation, const char* sql,
    Parameters parameters);

// One step of a write statement; true when the result counts as success.
bool Write(SQLiteDB& database, const char* operation, const char* sql, Parameters parameters);

// One step of an insert; the new row id, or -1.
int64_t Insert(SQLiteDB& database, const char* operation, const char* sql, Parameters parameters);

// Steps a query to its end, calling onRow(statement) for every row. True when the query
// ran to SQLITE_DONE.
template <class OnRow>
bool Select(SQLiteDB& database, const char* operation, const char* sql, Parameters parameters, OnRow&& onRow)
{
    SQLiteStatement statement;
    if (!PrepareBound(database, statement, operation, sql, parameters))
        return false;
    int resultCode = SQLITE_ROW;
    while ((resultCode = statement.Step()) == SQLITE_ROW)
        onRow(static_cast<const SQLiteStatement&>(statement));
    if (resultCode == SQLITE_DONE)
        return true;
    LogFailure(database, operation, resultCode);
    return false;
}

// The first column of the first row; false, value untouched, when there is no row.
bool SelectFirstInt(SQLiteDB& database, const char* operation, const char* sql, Parameters parameters, int& value);

// A text column as a string: empty for NULL, malformed UTF-8 replaced by U+FFFD, as the
// conversion at the program's boundary always did.
std::string ColumnString(const SQLiteStatement& statement, int index);

} // namespace StoreQuery
