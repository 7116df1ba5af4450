#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// What a command reports, written once at the end either as text for people or, with
// --json, as one JSON object for scripts: named fields, and named tables whose rows
// become arrays of objects.
class Output {
public:
    using Value = std::variant<std::nullptr_t, bool, int64_t, std::string>;

    explicit Output(bool json) : m_json(json) {}

    bool IsJson() const { return m_json; }
    void Field(const std::string& name, Value value);
    void Table(const std::string& name, std::vector<std::string> columns, std::vector<std::vector<Value>> rows);
    // A sentence for people; in JSON it becomes the field "message".
    void Message(const std::string& text);
    // Writes everything to standard output.
    void Flush() const;

    static std::string JsonString(const std::string& text);

private:
    struct TableData {
        std::string name;
        std::vector<std::string> columns;
        std::vector<std::vector<Value>> rows;
    };
    struct Entry {
        std::string name;
        std::variant<Value, TableData> content;
    };

    std::string Text() const;
    std::string Json() const;

    bool m_json;
    std::vector<Entry> m_entries;
};

// Shorthand for the values commands put into fields and rows.
inline Output::Value Int(int64_t value) { return value; }
inline Output::Value Text(std::string value) { return value; }

// "1,3" for the custom slots a light sits in.
std::string SlotList(const std::vector<int>& slots);
