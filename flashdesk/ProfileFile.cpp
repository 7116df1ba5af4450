/*
 * Keeps a profile file as its list of lines, with CR stripped, and walks them in order while
 * tracking which section the walk is in. A "[name]" line starts a section that lasts until the
 * next such line. A line whose trimmed text before its first '=' equals the key is that key's
 * entry. Set edits the list in place, so Save writes back every untouched line as it was read,
 * each ended with LF.
 */
#include "flashdesk/ProfileFile.h"

#include "platform/core/Files.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace Flashdesk {
namespace {

std::string_view Trim(std::string_view text)
{
    // Only spaces, tabs and CR count as white space.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The section a "[name]" line opens, nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view line)
{
    line = Trim(line);
    // Text after the closing bracket is ignored: "[Device] x" opens "Device", and "[]" opens a
    // section with an empty name.
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsKeyLine(std::string_view line, std::string_view key)
{
    // Everything after the first '=' belongs to the value, so a value may itself contain '='.
    const size_t equals = line.find('=');
    return equals != std::string_view::npos && SameName(Trim(line.substr(0, equals)), key);
}

} // namespace

ProfileFile ProfileFile::Load(const std::string& path)
{
    ProfileFile file;
    if (const std::optional<std::string> content = Platform::ReadWholeFile(path)) {
        std::istringstream lines(*content);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            file.m_lines.push_back(std::move(line));
        }
    }
    return file;
}

std::optional<std::string> ProfileFile::Get(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (const std::string& line : m_lines) {
        if (const auto name = SectionOf(line)) {
            inSection = SameName(*name, section);
            continue;
        }
        // The first matching line wins, so a duplicate key further on, even in a repeated section,
        // is never returned.
        if (inSection && IsKeyLine(line, key))
            return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
    }
    return std::nullopt;
}

void ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    std::optional<size_t> sectionEnd;
    // sectionEnd ends just past the last non-blank line of the last matching section, so a new key
    // goes before any trailing blank lines. With "[Device]", "VID=1" and "", it becomes the third
    // line.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto name = SectionOf(m_lines[i])) {
            inSection = SameName(*name, section);
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (IsKeyLine(m_lines[i], key)) {
            // The line is rewritten as key=value exactly as given, so its former spacing and the
            // case of its key are lost.
            m_lines[i] = entry;
            return;
        }
        if (!Trim(m_lines[i]).empty())
            sectionEnd = i + 1;
    }
    if (sectionEnd) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
        return;
    }
    m_lines.push_back("[" + std::string(section) + "]");
    m_lines.push_back(entry);
}

bool ProfileFile::Save(const std::string& path) const
{
    const size_t slash = path.rfind('/');
    // A path without a slash is written into the current folder, and no folder is created.
    if (slash != std::string::npos && !Platform::MakeDirectoryPath(path.substr(0, slash)))
        return false;
    std::string content;
    for (const std::string& line : m_lines)
        content += line + "\n";
    return Platform::WriteFileAtomically(path, content);
}

} // namespace Flashdesk
