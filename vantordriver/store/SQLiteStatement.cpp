/*
 * Holds one sqlite3_stmt and forwards binds, steps and column reads to SQLite. Each call first
 * checks for a statement and answers SQLITE_MISUSE, 0 or null when there is none, so a statement
 * whose prepare failed can still be called without reaching SQLite.
 */
#include "vantordriver/store/SQLiteStatement.h"

SQLiteStatement::~SQLiteStatement()
{
    Finalize();
}

void SQLiteStatement::Finalize()
{
    if (!m_statement)
        return;
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

int SQLiteStatement::BindInt(int index, int value)
{
    if (!m_statement)
        return SQLITE_MISUSE;
    return sqlite3_bind_int(m_statement, index, value);
}

int SQLiteStatement::BindText(int index, const char* utf8, int byteLength)
{
    if (!m_statement)
        return SQLITE_MISUSE;
    return sqlite3_bind_text(m_statement, index, utf8, byteLength, SQLITE_STATIC);
}

int SQLiteStatement::Step()
{
    if (!m_statement)
        return SQLITE_MISUSE;
    return sqlite3_step(m_statement);
}

int SQLiteStatement::ColumnInt(int index) const
{
    if (!m_statement)
        return 0;
    // SQLite turns a NULL column into 0 here, just as it does for a missing statement.
    return sqlite3_column_int(m_statement, index);
}

const char* SQLiteStatement::ColumnText(int index) const
{
    if (!m_statement)
        return nullptr;
    // SQLite returns unsigned char; the cast lets callers treat the result as an ordinary C
    // string.
    return reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
}
