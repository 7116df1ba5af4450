#pragma once

#include "platform/core/Export.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Emulator {

// What an emulated keyboard keeps while it is unplugged, as a real one keeps it in
// flash: named blocks of bytes. As text, one line per block, "<name> <hex bytes>", so
// that a saved keyboard can be read and compared by eye.
class VANTOR_EXPORT FirmwareMemory {
public:
    void Put(const std::string& name, std::span<const uint8_t> bytes);
    void PutNumber(const std::string& name, int value);
    // Copies the block into bytes when it has exactly their size; otherwise false and
    // bytes stay as they were, so a keyboard keeps its factory value for a block that
    // is missing or was written by a build with other table sizes.
    bool Get(const std::string& name, std::span<uint8_t> bytes) const;
    // The block, whatever its size.
    std::optional<std::vector<uint8_t>> Block(const std::string& name) const;
    // A number put with PutNumber, else fallback.
    int Number(const std::string& name, int fallback) const;
    // The names that start with prefix, in order.
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;

    std::string ToText() const;
    // Nothing when a line is not "<name> <hex bytes>".
    static std::optional<FirmwareMemory> FromText(std::string_view text);

private:
    std::map<std::string, std::vector<uint8_t>> m_blocks;
};

// A firmware model whose memory survives a power cycle. Each model saves what the
// real keyboard keeps (tables, modes, the active profile), never what only a test
// looks at (received reports, faults).
class VANTOR_EXPORT RetainedState {
public:
    virtual ~RetainedState() = default;
    virtual void SaveMemory(FirmwareMemory& memory) const = 0;
    // Takes back what SaveMemory wrote; what is missing keeps its factory value.
    virtual void LoadMemory(const FirmwareMemory& memory) = 0;
};

} // namespace Emulator
