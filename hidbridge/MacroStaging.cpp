/*
 * Keeps staged macros in two fixed buffers: a table of 4-byte entries (record offset and length,
 * each a 16-bit little-endian value) and the records themselves back to back. Add appends to both,
 * Clear empties both, and BuildArea joins them, moving the offsets so they count from the start of
 * the joined area.
 */
#include "hidbridge/MacroStaging.h"

#include <algorithm>

namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void WriteU16(uint8_t* p, size_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

void MacroStaging::Clear()
{
    m_addresses.fill(0);
    m_data.fill(0);
    m_count = 0;
    m_size = 0;
}

MacroStaging::AddResult MacroStaging::Add(std::span<const uint8_t> events, std::u16string_view name)
{
    if (events.empty())
        return AddResult::BadArguments;
    // The name is cut to 30 UTF-16 units of two little-endian bytes each, after one length byte. A
    // 3-unit name with 8 event bytes gives 2*3 + 8 + 1 = 15 bytes.
    const size_t nameLength = std::min(name.size(), kMaxNameLength);
    const size_t recordLength = 2 * nameLength + events.size() + 1;
    // The uploaded area holds the address table (one more entry) and every record.
    if (m_count == kMaxMacros || m_size + 4 * (m_count + 1) + recordLength > kAreaSize)
        return AddResult::Full;

    uint8_t* address = &m_addresses[4 * m_count];
    size_t offset = 0;
    if (m_count > 0) {
        const uint8_t* previous = &m_addresses[4 * (m_count - 1)];
        // Each offset is the previous offset plus its length, counted from the start of the
        // records; the first is 0.
        offset = ReadU16(previous) + ReadU16(previous + 2);
    }
    WriteU16(address, offset);
    WriteU16(address + 2, recordLength);

    uint8_t* record = &m_data[m_size];
    *record++ = static_cast<uint8_t>(nameLength);
    for (size_t i = 0; i < nameLength; ++i) {
        *record++ = static_cast<uint8_t>(name[i]);
        *record++ = static_cast<uint8_t>(name[i] >> 8);
    }
    std::copy(events.begin(), events.end(), record);
    m_size += recordLength;
    ++m_count;
    return AddResult::Added;
}

std::vector<uint8_t> MacroStaging::BuildArea() const
{
    if (m_count == 0)
        return {};
    std::vector<uint8_t> area(AddressTable().begin(), AddressTable().end());
    for (size_t i = 0; i < m_count; ++i)
        WriteU16(&area[4 * i], ReadU16(&area[4 * i]) + 4 * m_count);
    area.insert(area.end(), m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(m_size));
    return area;
}
