#pragma once

#include "vantordriver/keys/StoredMacro.h"

#include <span>

// Why a macro area of the direct families is or is not sent.
enum class MacroAreaStatus {
    Built,
    NoMacros, // nothing to send
    OverLimit, // (all steps + 2 x macros) x 4 bytes exceed the 2500 the keyboards take
    DoesNotFit, // within that limit, yet the encoded area outgrows its buffer
};

inline constexpr int kMacroAreaLimitBytes = 2500;

// The keyboards' limit on the macros they take: (steps + 2 x macros) x 4 <= 2500.
bool MacroAreaWithinLimit(std::span<const StoredMacro> macros);

const char* MacroAreaStatusText(MacroAreaStatus status);
