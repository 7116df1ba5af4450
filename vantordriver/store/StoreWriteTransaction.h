#pragma once

#include <cstdint>
#include <mutex>

class ConfigDB;

// All or nothing for a group of store writes: the file's write lock is taken at the
// start (waiting the busy time-out for another program's writer), so a read made inside
// the group sees what the writes will replace, and nothing of the group is kept unless
// Commit finds every statement since the start succeeded. Ending the scope without
// Commit undoes the group; a process killed midway leaves the file as it was.
//
// Inside another transaction on the same store the group joins it: the outer one
// decides, and this Commit only reports whether this group's statements succeeded.
class StoreWriteTransaction {
public:
    explicit StoreWriteTransaction(ConfigDB& store);
    ~StoreWriteTransaction();
    StoreWriteTransaction(const StoreWriteTransaction&) = delete;
    StoreWriteTransaction& operator=(const StoreWriteTransaction&) = delete;

    // The write lock is held: false when another writer kept it past the busy time-out
    // or the store is not open, and nothing should be written then.
    bool Begun() const { return m_open; }
    // False (and nothing kept) when the write lock was not had or a statement failed.
    bool Commit();

private:
    void RollBack();

    ConfigDB& m_store;
    std::unique_lock<std::recursive_mutex> m_lock;
    uint64_t m_failuresAtStart = 0;
    bool m_owner = false; // this object began the transaction and ends it
    bool m_open = false;
};
