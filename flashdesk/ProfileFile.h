#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Flashdesk {

// A settings file in the Windows profile format: "[Section]" lines and "key=value"
// lines, names compared without regard to case, white space around names and values
// ignored. Changing a value keeps every other line of the file as it was.
class ProfileFile {
public:
    // An empty profile when the file does not exist or cannot be read.
    static ProfileFile Load(const std::string& path);

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the file atomically, creating its folder when needed.
    bool Save(const std::string& path) const;

private:
    std::vector<std::string> m_lines;
};

} // namespace Flashdesk
