#pragma once

class SQLiteDB;

// A transaction bound to a scope: "BEGIN" on construction, "END" on Commit or at the
// end of the scope. There is no rollback; whatever succeeded inside is kept.
class SQLiteAutoTransaction {
public:
    // A closed connection still counts as begun, so that Commit reports the failure.
    explicit SQLiteAutoTransaction(SQLiteDB* database);
    virtual ~SQLiteAutoTransaction();
    SQLiteAutoTransaction(const SQLiteAutoTransaction&) = delete;
    SQLiteAutoTransaction& operator=(const SQLiteAutoTransaction&) = delete;

    // False when there is no connection or a transaction is already begun.
    bool Begin();
    // True when "END" succeeded; the transaction is over in any case.
    bool Commit();

    bool IsBegun() const { return m_begun; }

private:
    SQLiteDB* m_database = nullptr;
    bool m_begun = false;
};
