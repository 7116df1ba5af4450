/*
 * Parses the --steps text of "macro add" into macro events, one MakeMacroStep per comma-separated
 * kind:value step. down and up take a recorder key name or a decimal virtual key that has one.
 * mdown and mup take a mouse button 1 to 3, and delay takes milliseconds from 0 to
 * kMaxMacroDelayMs. The first bad step stops the parse with a message in error, and an empty list
 * fails too.
 */
#include "tools/vantorctl/MacroStepsArgument.h"

#include "vantordriver/keys/KeyNames.h"
#include "vantordriver/keys/MacroEditing.h"
#include "vantordriver/keys/StoredMacro.h"

#include <charconv>
#include <sstream>

namespace {

// Whole-text decimal only: from_chars allows a leading minus but no plus or spaces, so " 50" fails
// and "-5" parses for the callers' range checks.
std::optional<int> Number(const std::string& text)
{
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> VirtualKey(const std::string& text)
{
    // Digits are always taken as a code from 1 to 255 that must have a recorder name, and are
    // never looked up as a key name.
    if (const auto number = Number(text))
        return *number > 0 && *number < 256 && !KeyNameFromVirtualKey(*number, KeyNameUse::Recorder).empty()
            ? number
            : std::nullopt;
    const int virtualKey = VirtualKeyFromKeyName(text, KeyNameUse::Recorder);
    return virtualKey ? std::optional(virtualKey) : std::nullopt;
}

} // namespace

std::optional<std::vector<MacroEventRecord>> ParseMacroSteps(const std::string& steps, std::string& error)
{
    std::vector<MacroEventRecord> parsed;
    std::istringstream list(steps);
    // Steps are not trimmed, so "down:A, up:A" gives the unknown kind " up", and an empty step
    // between two commas fails; a trailing comma adds nothing.
    for (std::string step; std::getline(list, step, ',');) {
        const size_t colon = step.find(':');
        const std::string kind = step.substr(0, colon);
        const std::string value = colon == std::string::npos ? std::string() : step.substr(colon + 1);
        if (kind == "down" || kind == "up") {
            const auto virtualKey = VirtualKey(value);
            if (!virtualKey) {
                error = "unknown key '" + value + "' in step '" + step + "'";
                return std::nullopt;
            }
            parsed.push_back(MakeMacroStep(kind == "down" ? MacroStepType::kKeyDown : MacroStepType::kKeyUp, *virtualKey));
        } else if (kind == "mdown" || kind == "mup") {
            const auto button = Number(value);
            if (!button || *button < 1 || *button > 3) {
                error = "a mouse step takes button 1 (left), 2 (middle) or 3 (right), not '" + value + "'";
                return std::nullopt;
            }
            parsed.push_back(MakeMacroStep(kind == "mdown" ? MacroStepType::kMouseDown : MacroStepType::kMouseUp, *button));
        } else if (kind == "delay") {
            const auto delay = Number(value);
            if (!delay || *delay < 0) {
                error = "a delay takes milliseconds, not '" + value + "'";
                return std::nullopt;
            }
            // The recorder would keep less than was asked for; say so instead.
            if (*delay > kMaxMacroDelayMs) {
                error = "a delay is at most " + std::to_string(kMaxMacroDelayMs) + " ms, not " + value;
                return std::nullopt;
            }
            parsed.push_back(MakeMacroStep(MacroStepType::kDelay, *delay));
        } else {
            error = "unknown step '" + step + "' (down:, up:, delay:, mdown:, mup:)";
            return std::nullopt;
        }
    }
    if (parsed.empty()) {
        error = "a macro needs at least one step";
        return std::nullopt;
    }
    return parsed;
}
