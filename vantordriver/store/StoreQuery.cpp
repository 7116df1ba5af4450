#include "vantordriver/store/StoreQuery.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace StoreQuery {

void LogFailure(const SQLiteDB& database, const char* operation, int resultCode)
{
    if (!database.IsOpen()) {
        Platform::Log(Platform::LogLevel::Debug, "store", "%s: the store is closed", operation);
        return;
    }
    // The connection's message names the missing table or column where there is one.
    Platform::Log(Platform::LogLevel::Warning, "store", "%s failed: %s (%d)", operation, database.ErrorMessage(),
        resultCode);
}

bool PrepareBound(SQLiteDB& database, SQLiteStatement& statement, const char* operation, const char* sql,
    Parameters parameters)
{
    int resultCode = database.Prepare(statement, sql);
    int index = 1;
    for (auto parameter = parameters.begin(); resultCode == SQLITE_OK && parameter != parameters.end();
         ++parameter, ++index) {
        if (const int* number = std::get_if<int>(parameter))
            resultCode = statement.BindInt(index, *number);
        else {
            const std::string_view text = std::get<std::string_view>(*parameter);
            // A view without data would bind NULL; texts are stored as empty text instead.
            resultCode = statement.BindText(index, text.data() ? text.data() : "", static_cast<int>(text.size()));
        }
    }
    if (resultCode == SQLITE_OK)
        return true;
    LogFailure(database, operation, resultCode);
    return false;
}

bool Write(SQLiteDB& database, const char* operation, const char* sql, Parameters parameters)
{
    SQLiteStatement statement;
    if (!PrepareBound(database, statement, operation, sql, parameters))
        return false;
    const int resultCode = statement.Step();
    if (StepSucceeded(resultCode))
        return true;
    LogFailure(database, operation, resultCode);
    return false;
}

int64_t Insert(SQLiteDB& database, const char* operation, const char* sql, Parameters parameters)
{
    if (!Write(database, operation, sql, parameters))
        return -1;
    return database.LastInsertRowId();
}

bool SelectFirstInt(SQLiteDB& database, const char* operation, const char* sql, Parameters parameters, int& value)
{
    bool found = false;
    Select(database, operation, sql, parameters, [&](const SQLiteStatement& row) {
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
