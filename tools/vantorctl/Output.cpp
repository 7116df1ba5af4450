/*
 * Collects a command's fields and tables in call order and writes them once, at Flush, either as
 * aligned text or as a single JSON object. Field, Table and Message only append entries. Text and
 * Json walk the same list, each with its own value converter, so both forms hold the same content
 * in the same order. In text a table prints its header line and padded rows but not its name. In
 * JSON it becomes an array of objects keyed by column name.
 */
#include "tools/vantorctl/Output.h"

#include <algorithm>
#include <cstdio>

namespace {

// Text form of a value: null prints as "-", booleans as yes or no, integers in decimal, and
// strings as they are.
std::string ValueText(const Output::Value& value)
{
    if (std::holds_alternative<std::nullptr_t>(value))
        return "-";
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? "yes" : "no";
    if (const int64_t* i = std::get_if<int64_t>(&value))
        return std::to_string(*i);
    return std::get<std::string>(value);
}

// JSON form of a value: null, true or false, a bare integer, or a quoted and escaped string.
std::string ValueJson(const Output::Value& value)
{
    if (std::holds_alternative<std::nullptr_t>(value))
        return "null";
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? "true" : "false";
    if (const int64_t* i = std::get_if<int64_t>(&value))
        return std::to_string(*i);
    return Output::JsonString(std::get<std::string>(value));
}

} // namespace

void Output::Field(const std::string& name, Value value) { m_entries.push_back({ name, std::move(value) }); }

void Output::Table(const std::string& name, std::vector<std::string> columns, std::vector<std::vector<Value>> rows)
{
    m_entries.push_back({ name, TableData { name, std::move(columns), std::move(rows) } });
}

// A message is an ordinary field named "message", and Text prints such a field without its name.
void Output::Message(const std::string& text) { Field("message", text); }

std::string Output::JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string Output::Text() const
{
    std::string out;
    for (const Entry& entry : m_entries) {
        if (const Value* value = std::get_if<Value>(&entry.content)) {
            out += entry.name == "message" ? ValueText(*value) : entry.name + ": " + ValueText(*value);
            out += '\n';
            continue;
        }
        const TableData& table = std::get<TableData>(entry.content);
        // Each column is as wide as its longest cell, header included.
        std::vector<size_t> widths;
        for (const std::string& column : table.columns)
            widths.push_back(column.size());
        for (const auto& row : table.rows)
            for (size_t i = 0; i < row.size() && i < widths.size(); ++i)
                widths[i] = std::max(widths[i], ValueText(row[i]).size());
        auto line = [&](const std::vector<std::string>& cells) {
            std::string text;
            for (size_t i = 0; i < cells.size(); ++i) {
                text += cells[i];
                if (i + 1 < cells.size())
                    text += std::string(widths[i] - cells[i].size() + 2, ' ');
            }
            return text + '\n';
        };
        out += line(table.columns);
        for (const auto& row : table.rows) {
            std::vector<std::string> cells;
            for (const Value& value : row)
                cells.push_back(ValueText(value));
            out += line(cells);
        }
    }
    return out;
}

std::string Output::Json() const
{
    std::string out = "{";
    bool first = true;
    for (const Entry& entry : m_entries) {
        out += first ? "" : ",";
        first = false;
        out += JsonString(entry.name) + ":";
        if (const Value* value = std::get_if<Value>(&entry.content)) {
            out += ValueJson(*value);
            continue;
        }
        const TableData& table = std::get<TableData>(entry.content);
        out += "[";
        for (size_t r = 0; r < table.rows.size(); ++r) {
            out += r ? ",{" : "{";
            // A row's object holds only as many pairs as both the row and the header provide.
            for (size_t i = 0; i < table.columns.size() && i < table.rows[r].size(); ++i)
                out += (i ? "," : "") + JsonString(table.columns[i]) + ":" + ValueJson(table.rows[r][i]);
            out += "}";
        }
        out += "]";
    }
    return out + "}\n";
}

void Output::Flush() const
{
    const std::string text = m_json ? Json() : Text();
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Joins slot numbers with bare commas: {1,3} gives "1,3" and an empty list gives an empty string.
std::string SlotList(const std::vector<int>& slots)
{
    std::string list;
    for (int slot : slots)
        list += (list.empty() ? "" : ",") + std::to_string(slot);
    return list;
}
