#pragma once

#include <span>
#include <string_view>

// One built-in text: its id and its UTF-8 text.
struct TextEntry {
    int id = 0;
    std::string_view text;
};

// The texts of one language, kept in three id ranges, each sorted by id.
struct TextTable {
    std::span<const TextEntry> firstRange;  // 1 to 300, and 600
    std::span<const TextEntry> secondRange; // 301 to 599
    std::span<const TextEntry> thirdRange;  // 601 and above
};

const TextTable& EnglishTextTable();
const TextTable& ChineseTextTable();
