#pragma once

#include <span>
#include <string>
#include <vector>

namespace ZKUI::FontFiles {

// Adds a font file to the process's fontconfig (once per file); returns its families,
// empty when the file is no font.
std::vector<std::string> AddApplicationFont(const std::string& path);
// The same for font bytes in memory (kept in an anonymous file for the process).
std::vector<std::string> AddApplicationFont(std::span<const unsigned char> bytes, const std::string& name);
// Whether fontconfig knows a font of this family, or an installed family that its alias
// rules put in its place.
bool IsFamilyInstalled(const std::string& family);

} // namespace ZKUI::FontFiles
