/*
 * Keeps named byte blocks in a sorted map and turns them to and from text, one line per block.
 * Numbers are blocks too, written as '#' followed by decimal digits, and Number reads only blocks
 * that look like that. Put, PutNumber and FromText each replace any block of the same name.
 */
#include "emulator/FirmwareMemory.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>

namespace Emulator {
namespace {

constexpr std::string_view kNumberPrefix = "#";

// "0a ff 3c": pairs of hex digits, one space between them.
std::optional<std::vector<uint8_t>> ParseHex(std::string_view text)
{
    std::vector<uint8_t> bytes;
    // Each byte takes three characters, two digits and a separator, so for "0a ff" the loop reads
    // at 0 and 3; an empty text gives no bytes.
    for (size_t at = 0; at < text.size(); at += 3) {
        const std::string_view pair = text.substr(at, 2);
        uint8_t value = 0;
        const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
        // A short or non-hex pair is refused, and so is any separator other than one space. "0aff"
        // fails at its third character, and a trailing space leaves an empty last pair.
        if (pair.size() != 2 || error != std::errc() || end != pair.data() + pair.size()
            || (at + 2 < text.size() && text[at + 2] != ' '))
            return std::nullopt;
        bytes.push_back(value);
    }
    return bytes;
}

} // namespace

void FirmwareMemory::Put(const std::string& name, std::span<const uint8_t> bytes)
{
    m_blocks[name].assign(bytes.begin(), bytes.end());
}

void FirmwareMemory::PutNumber(const std::string& name, int value)
{
    const std::string text = std::string(kNumberPrefix) + std::to_string(value);
    m_blocks[name].assign(text.begin(), text.end());
}

bool FirmwareMemory::Get(const std::string& name, std::span<uint8_t> bytes) const
{
    const auto found = m_blocks.find(name);
    if (found == m_blocks.end() || found->second.size() != bytes.size())
        return false;
    std::copy(found->second.begin(), found->second.end(), bytes.begin());
    return true;
}

std::optional<std::vector<uint8_t>> FirmwareMemory::Block(const std::string& name) const
{
    const auto found = m_blocks.find(name);
    if (found == m_blocks.end())
        return std::nullopt;
    return found->second;
}

int FirmwareMemory::Number(const std::string& name, int fallback) const
{
    const auto found = m_blocks.find(name);
    // The '#' must be followed by at least one character. "#42" gives 42, while "#", "#4x" or a
    // block not starting with '#' give fallback.
    if (found == m_blocks.end() || found->second.size() < 2 || found->second.front() != kNumberPrefix.front())
        return fallback;
    const char* begin = reinterpret_cast<const char*>(found->second.data()) + 1;
    const char* end = reinterpret_cast<const char*>(found->second.data()) + found->second.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? value : fallback;
}

std::vector<std::string> FirmwareMemory::NamesStartingWith(std::string_view prefix) const
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : m_blocks)
        if (name.starts_with(prefix))
            names.push_back(name);
    return names;
}

std::string FirmwareMemory::ToText() const
{
    std::string text;
    // Blocks come out sorted by name.
    for (const auto& [name, bytes] : m_blocks)
        text += name + " " + Platform::HexDump(bytes) + "\n";
    return text;
}

std::optional<FirmwareMemory> FirmwareMemory::FromText(std::string_view text)
{
    FirmwareMemory memory;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // Drops the line and its newline; a last line without a newline takes the rest of the
        // text.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.empty())
            continue;
        const size_t space = line.find(' ');
        // A line needs a non-empty name and a space; the name ends at the first space. One bad
        // line rejects the whole text.
        if (space == 0 || space == std::string_view::npos)
            return std::nullopt;
        const auto bytes = ParseHex(line.substr(space + 1));
        if (!bytes)
            return std::nullopt;
        // A repeated name keeps the bytes of its last line.
        memory.m_blocks[std::string(line.substr(0, space))] = *bytes;
    }
    return memory;
}

} // namespace Emulator
