#pragma once

#include <string>
#include <vector>

// Reads a store file through a connection of its own, so that tests see what is on disk
// rather than what the object under test believes.
namespace StoreInspector {

// Every row of the query, its columns joined with '|' (NULL as "NULL").
std::vector<std::string> Rows(const std::string& path, const char* sql);

// The single value of a query that yields one row and one column, or "" without a row.
std::string Value(const std::string& path, const char* sql);

// Runs plain SQL on the file; true on success.
bool Exec(const std::string& path, const char* sql);

// The header's file change counter, which SQLite raises once per committed transaction.
unsigned FileChangeCounter(const std::string& path);

} // namespace StoreInspector
