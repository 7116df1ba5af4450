#pragma once

#include <sqlite3.h>

// One prepared statement. It never owns its connection; SQLiteDB::Prepare fills it and
// the statement must be finalised (destroyed or re-prepared) before the connection closes.
class SQLiteStatement {
public:
    SQLiteStatement() = default;
    virtual ~SQLiteStatement();
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    // SQLITE_MISUSE without a statement, else sqlite3_bind_int.
    int BindInt(int index, int value);
    // SQLite does not copy the text: the bytes must stay valid until the statement has
    // been stepped and finalised.
    int BindText(int index, const char* utf8, int byteLength);
    // SQLITE_MISUSE without a statement, else the code of sqlite3_step unchanged.
    int Step();
    // 0 without a statement.
    int ColumnInt(int index) const;
    // Null without a statement; valid until the next Step or finalisation.
    const char* ColumnText(int index) const;

    bool IsPrepared() const { return m_statement != nullptr; }

private:
    friend class SQLiteDB;

    // sqlite3_finalize always frees the statement; its result is only the code of the
    // last step, so the handle is dropped whatever it says.
    void Finalize();

    sqlite3_stmt* m_statement = nullptr;
};

// A step result that counts as success for a write: SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
inline bool StepSucceeded(int resultCode)
{
    return resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE;
}
