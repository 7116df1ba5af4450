/*
 * Parses the tab-separated skin table into SkinEntry rows. ParseSkinTable walks the text line by
 * line, skips comment and blank lines, splits each row into fields and checks the field count and
 * the numbers. The first faulty or duplicate row stops the parsing and puts its line number in
 * error, leaving the rows read so far in entries. ReadSkinTable loads a file and prefixes any
 * error with the file's path.
 */
#include "tools/skin-render/SkinTable.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Splits on every tab and keeps empty fields: "a\t\tb" gives three fields with an empty middle
// one, and a trailing tab gives an empty last field.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

std::optional<int> PositiveNumber(std::string_view text)
{
    int value = 0;
    // from_chars rejects leading spaces and a '+' sign and reports values beyond int, and the end
    // check rejects trailing text such as "12px". A leading '-' parses but then fails the value <=
    // 0 test.
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

const SkinEntry* SkinTable::Find(std::string_view name) const
{
    for (const SkinEntry& entry : entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

SkinTable ParseSkinTable(std::string_view text)
{
    SkinTable table;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // Moves past the newline; the last line may have none, which empties the text and ends the
        // loop after this line.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        // Strips a carriage return so that files with CRLF line endings parse the same as LF
        // files.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string_view> fields = SplitTabs(line);
        // The numbers are read only when there are exactly six fields. Because the || below stops
        // at the first null, fields[0], fields[4] and fields[5] are only indexed once the count is
        // known to be six.
        std::optional<int> frames = fields.size() == 6 ? PositiveNumber(fields[1]) : std::nullopt;
        std::optional<int> width = fields.size() == 6 ? PositiveNumber(fields[2]) : std::nullopt;
        std::optional<int> height = fields.size() == 6 ? PositiveNumber(fields[3]) : std::nullopt;
        if (!frames || !width || !height || fields[0].empty() || fields[4].empty() || fields[5].empty()) {
            table.error = "line " + std::to_string(lineNumber) + ": expected name, frames, frame width, frame height, "
                          "look and argument separated by tabs";
            return table;
        }
        // Names are compared exactly by a linear scan over the rows already accepted, so the
        // duplicate check grows with the square of the row count.
        if (table.Find(fields[0])) {
            table.error = "line " + std::to_string(lineNumber) + ": " + std::string(fields[0]) + " is listed twice";
            return table;
        }
        table.entries.push_back({std::string(fields[0]), *frames, *width, *height, std::string(fields[4]),
                                 std::string(fields[5])});
    }
    return table;
}

SkinTable ReadSkinTable(const std::string& path)
{
    // Binary mode keeps the \r bytes, so the parser's own CRLF handling decides the result on
    // every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SkinTable table;
        table.error = path + ": cannot be read";
        return table;
    }
    std::ostringstream text;
    text << file.rdbuf();
    SkinTable table = ParseSkinTable(text.str());
    if (!table.error.empty())
        table.error = path + ": " + table.error;
    return table;
}
