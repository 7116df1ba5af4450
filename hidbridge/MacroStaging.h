#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The process-wide area where a caller stages macros one by one before uploading them
// all in one macro-area write: an address table (offset, length per macro) and the
// macro records back to back.
class MacroStaging {
public:
    static constexpr size_t kAreaSize = 4096;
    static constexpr size_t kMaxMacros = 100;
    static constexpr size_t kMaxNameLength = 30;

    enum class AddResult : int { Added = 1, BadArguments = 0, Full = -1 };

    void Clear();
    AddResult Add(std::span<const uint8_t> events, std::u16string_view name);

    // The macro area as the keyboard takes it: the address table with offsets counted
    // from the start of the buffer, then the records. Empty when nothing is staged.
    std::vector<uint8_t> BuildArea() const;

    int Count() const { return static_cast<int>(m_count); }
    int Size() const { return static_cast<int>(m_size); }
    std::span<const uint8_t> AddressTable() const { return { m_addresses.data(), 4 * m_count }; }
    std::span<const uint8_t> Data() const { return { m_data.data(), m_size }; }

private:
    size_t m_count = 0;
    size_t m_size = 0;
    std::array<uint8_t, 4 * kMaxMacros> m_addresses {};
    std::array<uint8_t, kAreaSize> m_data {};
};
