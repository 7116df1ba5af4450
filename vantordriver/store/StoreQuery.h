#pragma once

#include "vantordriver/store/SQLiteDB.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The statement runner behind every ConfigDB operation: prepare, bind the parameters in
// order, step, finalise, all inside one call, so that texts bound without a copy outlive
// the statement. Failures are logged with the operation's name and counted, so that a
// caller can tell a user that nothing was stored. The caller holds the store's lock.
namespace StoreQuery {

using Parameter = std::variant<int, std::string_view>;
using Parameters = std::initializer_list<Parameter>;

// The failed statements of one connection: how many so far, and SQLite's text for the
// last one.
struct Failures {
    uint64_t count = 0;
    std::string lastReason;
};

// The connection a statement runs on, with the record its failures go to.
struct Connection {
    SQLiteDB& database;
    Failures& failures;
};

// A failed statement: counted with SQLite's text, and a warning logged (only a debug
// line while the store is closed, where every operation fails by design).
void RecordFailure(Connection connection, const char* operation, int resultCode);

// Prepares sql into statement and binds the parameters; false (recorded) on any failure.
// Text that is not valid UTF-8 is bound with its bad sequences replaced by U+FFFD, as
// the store keeps only UTF-8; those copies live in keptTexts.
bool PrepareBound(Connection connection, SQLiteStatement& statement, const char* operation, const char* sql,
    Parameters parameters, std::vector<std::string>& keptTexts);

// One step of a write statement; true when the result counts as success.
bool Write(Connection connection, const char* operation, const char* sql, Parameters parameters);

// One step of an insert; the new row id, or -1.
int64_t Insert(Connection connection, const char* operation, const char* sql, Parameters parameters);

// Steps a query to its end, calling onRow(statement) for every row. True when the query
// ran to SQLITE_DONE.
template <class OnRow>
bool Select(Connection connection, const char* operation, const char* sql, Parameters parameters, OnRow&& onRow)
{
    SQLiteStatement statement;
    std::vector<std::string> keptTexts;
    if (!PrepareBound(connection, statement, operation, sql, parameters, keptTexts))
        return false;
    int resultCode = SQLITE_ROW;
    while ((resultCode = statement.Step()) == SQLITE_ROW)
        onRow(static_cast<const SQLiteStatement&>(statement));
    if (resultCode == SQLITE_DONE)
        return true;
    RecordFailure(connection, operation, resultCode);
    return false;
}

// The first column of the first row; false, value untouched, when there is no row.
bool SelectFirstInt(Connection connection, const char* operation, const char* sql, Parameters parameters, int& value);

// A text column as a string: empty for NULL, malformed UTF-8 replaced by U+FFFD, as the
// conversion at the program's boundary always did.
std::string ColumnString(const SQLiteStatement& statement, int index);

} // namespace StoreQuery
