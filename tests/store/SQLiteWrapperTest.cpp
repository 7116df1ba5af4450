/*
 * Exercises the thin SQLite wrappers against real files in a temporary folder: SQLiteDB opens,
 * prepares, executes and closes, SQLiteStatement binds, steps and reads columns, and
 * SQLiteAutoTransaction begins and commits. Calls on a closed connection or an unprepared
 * statement must answer SQLITE_MISUSE or a zero value. StoreInspector reads the same files through
 * a separate connection, so the assertions see what actually reached the disk rather than what the
 * wrapper holds.
 */
#include "vantordriver/store/SQLiteAutoTransaction.h"
#include "vantordriver/store/SQLiteDB.h"

#include "tests/store/StoreInspector.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using TestSupport::TempDir;

namespace {

// New files may be created; FULLMUTEX opens the connection in serialized threading mode.
constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
// Without SQLITE_OPEN_CREATE, opening a path that does not exist fails and leaves no file behind.
constexpr int kExisting = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;

} // namespace

TEST(SQLiteWrapper, ClosedConnectionAndEmptyStatementAnswerMisuse)
{
    SQLiteDB db;
    SQLiteStatement statement;
    EXPECT_FALSE(db.IsOpen());
    // On a closed connection or unprepared statement every call reports SQLITE_MISUSE, column
    // reads give 0 and nullptr, and LastInsertRowId gives -1.
    EXPECT_EQ(db.Prepare(statement, "SELECT 1"), SQLITE_MISUSE);
    EXPECT_FALSE(statement.IsPrepared());
    EXPECT_EQ(statement.Step(), SQLITE_MISUSE);
    EXPECT_EQ(statement.BindInt(1, 5), SQLITE_MISUSE);
    EXPECT_EQ(statement.BindText(1, "x", 1), SQLITE_MISUSE);
    EXPECT_EQ(statement.ColumnInt(0), 0);
    EXPECT_EQ(statement.ColumnText(0), nullptr);
    EXPECT_EQ(db.Exec("SELECT 1"), SQLITE_MISUSE);
    EXPECT_EQ(db.LastInsertRowId(), -1);
    // Closing a connection that was never opened counts as success.
    EXPECT_TRUE(db.Close());

    TempDir dir;
    ASSERT_TRUE(db.Open((dir / "a.db").c_str(), {}, kCreate));
    EXPECT_EQ(db.Prepare(statement, nullptr), SQLITE_MISUSE);
    EXPECT_EQ(db.Exec(nullptr), SQLITE_MISUSE);
    // Open on an open connection first lets the old one go, so a null path leaves nothing open.
    EXPECT_FALSE(db.Open(nullptr, {}, kCreate));
    EXPECT_FALSE(db.IsOpen()) << "a failed re-open leaves the connection closed";
}

TEST(SQLiteWrapper, BindStepAndReadColumns)
{
    TempDir dir;
    SQLiteDB db;
    ASSERT_TRUE(db.Open((dir / "a.db").c_str(), {}, kCreate));
    ASSERT_EQ(db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER, s TEXT)"), SQLITE_OK);

    SQLiteStatement statement;
    // Three escaped bytes and then " light" make exactly nine bytes, so " and more" is never
    // stored.
    const char text[] = "\xE7\x81\xAF light and more";
    ASSERT_EQ(db.Prepare(statement, "INSERT INTO t(n, s) VALUES (?, ?)"), SQLITE_OK);
    EXPECT_EQ(statement.BindInt(1, -7), SQLITE_OK);
    EXPECT_EQ(statement.BindText(2, text, 9), SQLITE_OK) << "only the first nine bytes";
    EXPECT_EQ(statement.Step(), SQLITE_DONE);
    // AUTOINCREMENT on an empty table gives the first row id 1.
    EXPECT_EQ(db.LastInsertRowId(), 1);

    // An explicit length shorter than the text prepares only that much of it.
    const char twoStatements[] = "SELECT n, s FROM t; DROP TABLE t";
    // The 18 characters end just before the semicolon, so only the SELECT is prepared and the DROP
    // never runs, which the count below confirms.
    ASSERT_EQ(db.Prepare(statement, twoStatements, 18), SQLITE_OK);
    ASSERT_EQ(statement.Step(), SQLITE_ROW);
    EXPECT_EQ(statement.ColumnInt(0), -7);
    EXPECT_STREQ(statement.ColumnText(1), "\xE7\x81\xAF light");
    EXPECT_EQ(statement.Step(), SQLITE_DONE);
    EXPECT_EQ(StoreInspector::Value(dir / "a.db", "SELECT count(*) FROM t"), "1");

    // A failed prepare leaves the statement unprepared even though it held one before.
    EXPECT_NE(db.Prepare(statement, "SELECT nothing FROM nowhere"), SQLITE_OK);
    EXPECT_FALSE(statement.IsPrepared());
}

// A failed step makes sqlite3_finalize report the step's error although it has freed the
// statement; the wrapper must not keep the freed handle for a later Step or finalisation.
TEST(SQLiteWrapper, StatementWhoseStepFailedIsFinalisedOnce)
{
    TempDir dir;
    SQLiteDB db;
    ASSERT_TRUE(db.Open((dir / "a.db").c_str(), {}, kCreate));
    ASSERT_EQ(db.Exec("CREATE TABLE t(k INTEGER UNIQUE); INSERT INTO t VALUES (1)"), SQLITE_OK);
    SQLiteStatement statement;
    ASSERT_EQ(db.Prepare(statement, "INSERT INTO t VALUES (1)"), SQLITE_OK);
    // The unique column already holds 1, so the step fails with SQLITE_CONSTRAINT.
    EXPECT_EQ(statement.Step(), SQLITE_CONSTRAINT);

    SQLiteDB closed;
    // Preparing through a closed connection touches the statement again: it must answer misuse and
    // leave it unprepared, and the Close below succeeding shows that no statement stayed attached.
    EXPECT_EQ(closed.Prepare(statement, "SELECT 1"), SQLITE_MISUSE);
    EXPECT_FALSE(statement.IsPrepared());
    EXPECT_EQ(statement.Step(), SQLITE_MISUSE);
    EXPECT_TRUE(db.Close()) << "no statement is left behind";
}

TEST(SQLiteWrapper, CloseFailsWhileAStatementIsPrepared)
{
    TempDir dir;
    SQLiteDB db;
    ASSERT_TRUE(db.Open((dir / "a.db").c_str(), {}, kCreate));
    {
        SQLiteStatement statement;
        ASSERT_EQ(db.Prepare(statement, "SELECT 1"), SQLITE_OK);
        // Close refuses while a prepared statement is alive and keeps the connection open; it
        // succeeds once the statement has gone out of scope.
        EXPECT_FALSE(db.Close());
        EXPECT_TRUE(db.IsOpen());
    }
    EXPECT_TRUE(db.Close());
    EXPECT_FALSE(db.IsOpen());
}

TEST(SQLiteWrapper, OpenFailures)
{
    TempDir dir;
    SQLiteDB db;
    // The parent folder does not exist, so even an open with the create flag fails.
    EXPECT_FALSE(db.Open((dir / "missing/a.db").c_str(), {}, kCreate));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.Open((dir / "absent.db").c_str(), {}, kExisting)) << "no create flag";
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.db"));

    // The system library has no codec: a key is refused before the file is touched.
    EXPECT_FALSE(db.Open((dir / "keyed.db").c_str(), "secret", kCreate));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(dir / "keyed.db"));
}

TEST(SQLiteWrapper, OpenAgainReleasesTheFirstConnection)
{
    TempDir dir;
    SQLiteDB db;
    ASSERT_TRUE(db.Open((dir / "first.db").c_str(), {}, kCreate));
    // BEGIN IMMEDIATE takes the write lock on first.db, and the insert stays uncommitted.
    ASSERT_EQ(db.Exec("CREATE TABLE t(x); BEGIN IMMEDIATE; INSERT INTO t VALUES (1)"), SQLITE_OK);
    ASSERT_TRUE(db.Open((dir / "second.db").c_str(), {}, kCreate));

    // The write lock of the first file went with its connection, and the unfinished
    // transaction with it.
    EXPECT_TRUE(StoreInspector::Exec(dir / "first.db", "BEGIN IMMEDIATE; END"));
    // The row inserted in the abandoned transaction is gone.
    EXPECT_EQ(StoreInspector::Value(dir / "first.db", "SELECT count(*) FROM t"), "0");
    ASSERT_EQ(db.Exec("CREATE TABLE u(x)"), SQLITE_OK);
    EXPECT_EQ(StoreInspector::Value(dir / "second.db", "SELECT count(*) FROM u"), "0");
}

TEST(SQLiteWrapper, TransactionWithoutAnOpenConnection)
{
    // A null connection never begins, and both Begin and Commit fail.
    SQLiteAutoTransaction none(nullptr);
    EXPECT_FALSE(none.IsBegun());
    EXPECT_FALSE(none.Begin());
    EXPECT_FALSE(none.Commit());

    SQLiteDB closed;
    SQLiteAutoTransaction onClosed(&closed);
    // On a closed connection the constructor still marks the transaction begun, so Begin is
    // refused and Commit fails and clears the mark.
    EXPECT_TRUE(onClosed.IsBegun());
    EXPECT_FALSE(onClosed.Begin());
    EXPECT_FALSE(onClosed.Commit());
    EXPECT_FALSE(onClosed.IsBegun());
    EXPECT_FALSE(onClosed.Begin()) << "Begin on a closed connection fails but marks the transaction";
    EXPECT_TRUE(onClosed.IsBegun());
}

TEST(SQLiteWrapper, TransactionCommitsOnCommitOrAtScopeEnd)
{
    TempDir dir;
    const std::string path = dir / "a.db";
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path.c_str(), {}, kCreate));
    ASSERT_EQ(db.Exec("CREATE TABLE t(x)"), SQLITE_OK);
    {
        // The constructor begins the transaction, so Begin is refused until a Commit ends it.
        SQLiteAutoTransaction transaction(&db);
        EXPECT_FALSE(transaction.Begin()) << "already begun by the constructor";
        ASSERT_EQ(db.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
        // StoreInspector's own connection cannot see the insert until it is committed.
        EXPECT_EQ(StoreInspector::Value(path, "SELECT count(*) FROM t"), "0") << "not visible before the end";
        EXPECT_TRUE(transaction.Commit());
        EXPECT_EQ(StoreInspector::Value(path, "SELECT count(*) FROM t"), "1");
        // After Commit the same object can begin a new transaction.
        EXPECT_TRUE(transaction.Begin());
        ASSERT_EQ(db.Exec("INSERT INTO t VALUES (2)"), SQLITE_OK);
        // A failing statement inside does not undo the others: there is no rollback.
        EXPECT_NE(db.Exec("INSERT INTO missing VALUES (3)"), SQLITE_OK);
    }
    // Leaving the scope commits the second transaction, so row 2 joins row 1 despite the failed
    // statement.
    EXPECT_EQ(StoreInspector::Value(path, "SELECT count(*) FROM t"), "2");
}
