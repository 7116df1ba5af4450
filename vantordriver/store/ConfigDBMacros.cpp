// Key assignments, macros and their events.
#include "vantordriver/store/ConfigDB.h"

#include "vantordriver/store/StoreQuery.h"
#include "vantordriver/store/StoreWriteTransaction.h"

namespace {

// Fields are filled by the position of the SELECT * columns: seven integers, then column 7 as
// text, so reordering the table's columns shifts every field.
KeyAssignmentRecord ReadKeyAssignment(const SQLiteStatement& row)
{
    return { row.ColumnInt(0), row.ColumnInt(1), row.ColumnInt(2), row.ColumnInt(3), row.ColumnInt(4), row.ColumnInt(5),
        row.ColumnInt(6), StoreQuery::ColumnString(row, 7) };
}

// Columns: macro_id, play_times, delay_type, delay_time, name.
MacroRecord ReadMacro(const SQLiteStatement& row)
{
    // The name is the record's second field but sits in column 4, so the column indexes here are
    // deliberately out of order.
    return { row.ColumnInt(0), StoreQuery::ColumnString(row, 4), row.ColumnInt(1), row.ColumnInt(2), row.ColumnInt(3) };
}

// Read by column position as well, with column 4 the only text column.
MacroEventRecord ReadMacroEvent(const SQLiteStatement& row)
{
    return { row.ColumnInt(0), row.ColumnInt(1), row.ColumnInt(2), row.ColumnInt(3), StoreQuery::ColumnString(row, 4),
        row.ColumnInt(5) };
}

} // namespace

int ConfigDB::SetKeyAssignment(const KeyAssignmentRecord& assignment)
{
    std::lock_guard lock(m_lock);
    // Key code 0 is turned away before any transaction or delete, with the same 0 as a failure.
    if (assignment.keyCode == 0)
        return 0;
    // The old assignment goes only when the new one is stored.
    StoreWriteTransaction transaction(*this);
    // Without a transaction nothing is deleted, so the old assignment stays in place.
    if (!transaction.Begun())
        return 0;
    // This delete is what makes setting the same key again replace its row instead of adding a
    // second one.
    StoreQuery::Write(Queries(), "SetKeyAssignment",
        "DELETE FROM t_key_macro_data WHERE profile = ? and key_code = ?", { assignment.profile, assignment.keyCode });
    // Both values 0 is the key's own function: no row is kept for it.
    if (assignment.macroValue == 0 && assignment.macroValue2 == 0) {
        // 0 is returned here whatever the commit reports; 0 also means that no row remains for the
        // key.
        transaction.Commit();
        return 0;
    }
    const int64_t keyId = StoreQuery::Insert(Queries(), "SetKeyAssignment",
        "INSERT INTO t_key_macro_data(profile, key_code, macro_type, macro_value, macro_value2, macro_value3, "
        "macro_desc) "
        "\t\t\t\t\t VALUES (?, ?, ?, ?, ?, ?, ?);",
        { assignment.profile, assignment.keyCode, assignment.macroType, assignment.macroValue, assignment.macroValue2,
            assignment.macroValue3, assignment.macroDesc });
    // && binds tighter than ?:, so Commit always runs and the id comes back only when the commit
    // succeeded and the insert gave a positive id; a failed insert's -1 becomes 0.
    return transaction.Commit() && keyId > 0 ? static_cast<int>(keyId) : 0;
}

int ConfigDB::ListKeyAssignments(int profile, std::vector<KeyAssignmentRecord>& assignments)
{
    std::lock_guard lock(m_lock);
    // Cleared first, so a failed query leaves the vector empty and the count 0.
    assignments.clear();
    StoreQuery::Select(Queries(), "ListKeyAssignments", "SELECT * FROM t_key_macro_data WHERE profile = ?",
        { profile },
        [&](const SQLiteStatement& row) { assignments.push_back(ReadKeyAssignment(row)); });
    return static_cast<int>(assignments.size());
}

void ConfigDB::ClearProfileMacros(int profile)
{
    std::lock_guard lock(m_lock);
    StoreQuery::Write(Queries(), "ClearProfileMacros", "DELETE FROM t_key_macro_data WHERE profile = ?",
        { profile });
    // t_macro_data and t_macrorecord get no profile condition: every macro and every event goes,
    // whatever profile is passed.
    StoreQuery::Write(Queries(), "ClearProfileMacros", "DELETE FROM t_macro_data", {});
    StoreQuery::Write(Queries(), "ClearProfileMacros", "DELETE FROM t_macrorecord", {});
    // Emptying sqlite_sequence resets the AUTOINCREMENT counters, so later inserts can reuse the
    // ids of deleted rows; AddUserLight deletes leftover key colours for that reason.
    StoreQuery::Write(Queries(), "ClearProfileMacros", "DELETE FROM sqlite_sequence", {});
}

void ConfigDB::ClearAllAssignmentsAndColors()
{
    std::lock_guard lock(m_lock);
    StoreQuery::Write(Queries(), "ClearAllAssignmentsAndColors", "DELETE FROM t_key_macro_data", {});
    // Colours are zeroed, not deleted: the rows stay for SetKeyColor, which only updates existing
    // rows, and ListKeyColors skips any key_rgb of 0 or less.
    StoreQuery::Write(Queries(), "ClearAllAssignmentsAndColors", "UPDATE t_key_rgb_data SET key_rgb = ?", { 0 });
}

int ConfigDB::AddMacro(std::string_view name, int playTimes, int delayType, int delayTime)
{
    std::lock_guard lock(m_lock);
    // The new macro's row id, or -1 when the insert failed.
    return static_cast<int>(StoreQuery::Insert(Queries(), "AddMacro",
        "INSERT INTO t_macro_data(play_times, delay_type, delay_time, name) VALUES (?, ?, ?, ?);",
        { playTimes, delayType, delayTime, name }));
}

bool ConfigDB::RenameMacro(int macroId, std::string_view name)
{
    std::lock_guard lock(m_lock);
    // True even when no macro has that id, because an UPDATE that matches no row still steps to
    // SQLITE_DONE.
    return StoreQuery::Write(Queries(), "RenameMacro", "UPDATE t_macro_data SET name = ? WHERE macro_id = ?",
        { name, macroId });
}

bool ConfigDB::SetMacroOptions(const MacroRecord& macro)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(Queries(), "SetMacroOptions",
        "UPDATE t_macro_data SET play_times = ?, delay_type = ?, \t\t\t\t\t delay_time = ? WHERE macro_id = ?",
        { macro.playTimes, macro.delayType, macro.delayTime, macro.macroId });
}

bool ConfigDB::DeleteMacro(int macroId)
{
    std::lock_guard lock(m_lock);
    // The events are deleted only when the macro row's delete succeeds; the two run as separate
    // statements.
    return StoreQuery::Write(Queries(), "DeleteMacro", "DELETE FROM t_macro_data WHERE macro_id = ?", { macroId })
        && StoreQuery::Write(Queries(), "DeleteMacro", "DELETE FROM t_macrorecord WHERE macro_id = ?", { macroId });
}

bool ConfigDB::GetMacroPlayTimes(int macroId, int& playTimes)
{
    std::lock_guard lock(m_lock);
    // False, with playTimes untouched, both when no macro has that id and when the query fails.
    return StoreQuery::SelectFirstInt(Queries(), "GetMacroPlayTimes",
        "SELECT play_times FROM t_macro_data WHERE macro_id = ?", { macroId }, playTimes);
}

bool ConfigDB::GetMacro(int macroId, MacroRecord& macro)
{
    std::lock_guard lock(m_lock);
    bool found = false;
    StoreQuery::Select(Queries(), "GetMacro", "SELECT * FROM t_macro_data WHERE macro_id = ?", { macroId },
        [&](const SQLiteStatement& row) {
            // Only the first matching row is read, and found alone tells the caller that the macro
            // exists.
            if (!found)
                macro = ReadMacro(row);
            found = true;
        });
    return found;
}

int ConfigDB::ListMacros(std::vector<MacroRecord>& macros)
{
    std::lock_guard lock(m_lock);
    macros.clear();
    StoreQuery::Select(Queries(), "ListMacros", "SELECT * FROM t_macro_data", {},
        [&](const SQLiteStatement& row) { macros.push_back(ReadMacro(row)); });
    return static_cast<int>(macros.size());
}

int ConfigDB::AddMacroEvent(int macroId, int type, int recordIndex, std::string_view desc, int value)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(StoreQuery::Insert(Queries(), "AddMacroEvent",
        "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value) \t\t\t\t\t VALUES (?, ?, ?, ?, ?);",
        { macroId, type, recordIndex, desc, value }));
}

int ConfigDB::ListMacroEvents(int macroId, std::vector<MacroEventRecord>& events)
{
    std::lock_guard lock(m_lock);
    events.clear();
    // Returned in record_index order, not in the order the events were added.
    StoreQuery::Select(Queries(), "ListMacroEvents",
        "SELECT * FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index ASC", { macroId },
        [&](const SQLiteStatement& row) { events.push_back(ReadMacroEvent(row)); });
    return static_cast<int>(events.size());
}

bool ConfigDB::DeleteMacroEvents(int macroId)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(Queries(), "DeleteMacroEvents", "DELETE FROM t_macrorecord WHERE macro_id = ?",
        { macroId });
}

int ConfigDB::CountMacroEvents()
{
    std::lock_guard lock(m_lock);
    int count = 0;
    // count stays 0 when the query fails, so a failure reads the same as an empty table.
    StoreQuery::SelectFirstInt(Queries(), "CountMacroEvents", "select count(*) FROM t_macrorecord", {}, count);
    return count;
}
