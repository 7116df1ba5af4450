/*
 * Wraps BEGIN and END around a scope. Commit clears m_begun, so the destructor never issues a
 * second END. A null database leaves the object unbegun, and Begin and Commit then both return
 * false.
 */
#include "vantordriver/store/SQLiteAutoTransaction.h"

#include "vantordriver/store/SQLiteDB.h"

SQLiteAutoTransaction::SQLiteAutoTransaction(SQLiteDB* database)
    : m_database(database)
{
    if (!m_database)
        return;
    if (m_database->IsOpen())
        m_database->Exec("BEGIN");
    m_begun = true;
}

SQLiteAutoTransaction::~SQLiteAutoTransaction()
{
    if (m_begun && m_database->IsOpen())
        m_database->Exec("END");
}

bool SQLiteAutoTransaction::Begin()
{
    if (!m_database || m_begun)
        return false;
    m_begun = true;
    if (!m_database->IsOpen())
        return false;
    return m_database->Exec("BEGIN") == SQLITE_OK;
}

bool SQLiteAutoTransaction::Commit()
{
    if (!m_database)
        return false;
    m_begun = false;
    if (!m_database->IsOpen())
        return false;
    return m_database->Exec("END") == SQLITE_OK;
}
