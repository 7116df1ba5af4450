#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One image of the skin set as the table describes it.
struct SkinEntry {
    std::string name; // path relative to the theme folder, "/" separated
    int frames = 1;
    int frameWidth = 0;
    int frameHeight = 0;
    std::string look;     // which drawing makes it
    std::string argument; // what the look draws ("-" for nothing in particular)

    int StripWidth() const { return frames * frameWidth; }
};

struct SkinTable {
    std::vector<SkinEntry> entries;
    std::string error; // empty when every row was read

    const SkinEntry* Find(std::string_view name) const;
};

// Reads the tab-separated table: '#' starts a comment line, blank lines are skipped, and
// a row needs all six fields with positive numbers. A faulty row stops the reading and
// says which line it was, so a typo never drops an image without a word.
SkinTable ParseSkinTable(std::string_view text);
SkinTable ReadSkinTable(const std::string& path);
