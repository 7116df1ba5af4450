/*
 * Runs one SQL statement per call. PrepareBound prepares it and binds the parameters, Write steps
 * it once, Insert adds the row id, and Select and SelectFirstInt step through the rows. Every
 * failure goes to RecordFailure, which updates the caller's Failures record and logs it. The
 * statement and any copied texts are locals, freed when the call returns.
 */
#include "vantordriver/store/StoreQuery.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace StoreQuery {

void RecordFailure(Connection connection, const char* operation, int resultCode)
{
    // Connection holds references, so this increment reaches the caller's record even though it is
    // passed by value.
    ++connection.failures.count;
    if (!connection.database.IsOpen()) {
        // Why the store is not open, where that is known, says more.
        if (connection.failures.lastReason.empty())
            connection.failures.lastReason = "the store is not open";
        Platform::Log(Platform::LogLevel::Debug, "store", "%s: the store is closed", operation);
        return;
    }
    // The connection's message names the missing table or column where there is one.
    connection.failures.lastReason = connection.database.ErrorMessage();
    Platform::Log(Platform::LogLevel::Warning, "store", "%s failed: %s (%d)", operation,
        connection.failures.lastReason.c_str(), resultCode);
}

bool PrepareBound(Connection connection, SQLiteStatement& statement, const char* operation, const char* sql,
    Parameters parameters, std::vector<std::string>& keptTexts)
{
    // Every copy is made before the first bind, so no growth of keptTexts moves a text
    // already bound.
    keptTexts.reserve(parameters.size());
    int resultCode = connection.database.Prepare(statement, sql);
    int index = 1;
    // SQLite numbers parameters from 1, and binding stops at the first failing code, which is then
    // recorded.
    for (auto parameter = parameters.begin(); resultCode == SQLITE_OK && parameter != parameters.end();
         ++parameter, ++index) {
        if (const int* number = std::get_if<int>(parameter))
            resultCode = statement.BindInt(index, *number);
        else {
            std::string_view text = std::get<std::string_view>(*parameter);
            // The round trip through UTF-16 replaces malformed sequences; a copy is kept only when
            // it differs, otherwise the caller's own bytes are bound.
            std::string valid = Platform::Utf16ToUtf8(Platform::Utf8ToUtf16(text));
            if (valid != text)
                text = keptTexts.emplace_back(std::move(valid));
            // A view without data would bind NULL; texts are stored as empty text instead.
            resultCode = statement.BindText(index, text.data() ? text.data() : "", static_cast<int>(text.size()));
        }
    }
    if (resultCode == SQLITE_OK)
        return true;
    // A prepare on a closed store arrives here with SQLITE_MISUSE and is logged only at debug
    // level.
    RecordFailure(connection, operation, resultCode);
    return false;
}

bool Write(Connection connection, const char* operation, const char* sql, Parameters parameters)
{
    SQLiteStatement statement;
    std::vector<std::string> keptTexts;
    if (!PrepareBound(connection, statement, operation, sql, parameters, keptTexts))
        return false;
    // One step is enough for a write; an UPDATE or DELETE that matches no row still ends in
    // SQLITE_DONE and counts as success.
    const int resultCode = statement.Step();
    if (StepSucceeded(resultCode))
        return true;
    RecordFailure(connection, operation, resultCode);
    return false;
}

int64_t Insert(Connection connection, const char* operation, const char* sql, Parameters parameters)
{
    if (!Write(connection, operation, sql, parameters))
        return -1;
    // The row id is read right after the step, while the caller still holds the store's lock.
    return connection.database.LastInsertRowId();
}

bool SelectFirstInt(Connection connection, const char* operation, const char* sql, Parameters parameters, int& value)
{
    bool found = false;
    Select(connection, operation, sql, parameters, [&](const SQLiteStatement& row) {
        // Only the first row is kept; a failed query also returns false, the same as no row.
        if (!found)
            value = row.ColumnInt(0);
        found = true;
    });
    return found;
}

std::string ColumnString(const SQLiteStatement& statement, int index)
{
    const char* text = statement.ColumnText(index);
    if (!text)
        return {};
    return Platform::Utf16ToUtf8(Platform::Utf8ToUtf16(text));
}

} // namespace StoreQuery
