#pragma once

#include "vantordriver/keys/MacroCatalog.h"
#include "vantordriver/keys/StoredMacro.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The macros as the H70 receives them: one block of 4-byte events per macro, staged
// with AddMacro in block order. The area holds ten blocks of 128 bytes (32 events).

inline constexpr size_t kH70MacroBlockSize = 128;
inline constexpr size_t kH70MacroBlocks = 10;
inline constexpr size_t kH70MacroEventSize = 4;

// The library's new_key_action: the event of a key going down or up after delayMs, or
// nothing for a key it cannot encode.
using MacroEventEncoder = std::function<std::optional<std::array<uint8_t, 4>>(int keyCode, bool pressed, int delayMs)>;

// The events of one macro. A key step waits until the next step is read, so an event
// carries the delay of the last delay step read before it was encoded (10 ms before
// any); steps of other kinds end the wait and are dropped.
std::vector<uint8_t> EncodeH70MacroEvents(std::span<const MacroEventRecord> steps, const MacroEventEncoder& encoder);

enum class H70MacroRefusal {
    NoEvents, // nothing the keyboard could play; the library refuses an empty macro
    TooManyEvents, // more than 32 events: no room in its block
    AreaFull, // ten macros are on their way already
};

struct H70MacroBlock {
    int macroId = 0;
    std::vector<uint8_t> events;
};

// Which macros reach the keyboard, in store order, and where. A refused macro is left
// out whole (never cut: a cut macro could leave a key held down), and the ones after
// it move up, so the catalog gives each uploaded macro its real position and keys
// bound to a refused macro keep their default.
struct H70MacroArea {
    std::vector<H70MacroBlock> blocks;
    MacroCatalog catalog;
    std::vector<std::pair<int, H70MacroRefusal>> refused; // macro id, why
};

H70MacroArea PlanH70MacroArea(std::span<const StoredMacro> macros, const MacroEventEncoder& encoder);

const char* H70MacroRefusalText(H70MacroRefusal refusal);
