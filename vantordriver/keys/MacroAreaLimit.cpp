/*
 * Applies the keyboards' macro size rule and names each macro-area status.
 */
#include "vantordriver/keys/MacroAreaLimit.h"

bool MacroAreaWithinLimit(std::span<const StoredMacro> macros)
{
    size_t steps = 0;
    for (const StoredMacro& macro : macros)
        steps += macro.steps.size();
    // For example, 2 macros with 300 steps in all give (300 + 4) * 4 = 1216 <= 2500; steps plus
    // twice the macros may reach 625.
    return (steps + 2 * macros.size()) * 4 <= kMacroAreaLimitBytes;
}

const char* MacroAreaStatusText(MacroAreaStatus status)
{
    switch (status) {
    case MacroAreaStatus::Built:
        return "built";
    case MacroAreaStatus::NoMacros:
        return "no macro stored";
    case MacroAreaStatus::OverLimit:
        return "macros exceed the keyboard's 2500 bytes";
    case MacroAreaStatus::DoesNotFit:
        return "encoded macros outgrow the area";
    }
    // Reached only for a value outside the enum.
    return "?";
}
