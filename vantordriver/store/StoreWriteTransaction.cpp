/*
 * Runs a group of store writes under the store's lock and one SQLite transaction, and judges
 * success by whether the store's failure count moved between construction and Commit. Only the
 * object that issued BEGIN IMMEDIATE ends the transaction.
 */
#include "vantordriver/store/StoreWriteTransaction.h"

#include "vantordriver/store/ConfigDB.h"
#include "vantordriver/store/StoreQuery.h"

StoreWriteTransaction::StoreWriteTransaction(ConfigDB& store)
    : m_store(store)
    , m_lock(store.m_lock)
{
    m_failuresAtStart = m_store.m_failures.count;
    SQLiteDB& connection = m_store.m_connection;
    // Joining an open transaction leaves m_owner false, so neither Commit nor the destructor ends
    // the outer one.
    if (connection.InTransaction()) {
        m_open = true;
        return;
    }
    const int result = connection.Exec("BEGIN IMMEDIATE");
    if (result != SQLITE_OK) {
        // Counted like a failed statement: on a closed store the reason it could not be
        // opened stays the one reported.
        StoreQuery::RecordFailure(m_store.Queries(), "BEGIN IMMEDIATE", result);
        return;
    }
    m_owner = true;
    m_open = true;
}

// m_lock is a member, released only after this body, so ROLLBACK runs while the lock is still
// held.
StoreWriteTransaction::~StoreWriteTransaction()
{
    if (m_open && m_owner)
        RollBack();
}

bool StoreWriteTransaction::Commit()
{
    if (!m_open)
        return false;
    m_open = false;
    const bool allSucceeded = m_store.m_failures.count == m_failuresAtStart;
    // A joined group's failures still raise the shared count: outer starts at 3, a joined
    // statement fails making 4, and the outer Commit then rolls back.
    if (!m_owner)
        return allSucceeded;
    if (!allSucceeded) {
        RollBack();
        return false;
    }
    SQLiteDB& connection = m_store.m_connection;
    if (connection.Exec("COMMIT") == SQLITE_OK)
        return true;
    m_store.NoteFailure(connection.ErrorMessage());
    RollBack();
    return false;
}

void StoreWriteTransaction::RollBack()
{
    m_open = false;
    if (m_store.m_connection.InTransaction())
        m_store.m_connection.Exec("ROLLBACK");
}
