#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The macro editor's recording: key presses and releases become key steps, the time
// between two events a delay step (at most kMaxMacroDelayMs). A key held down repeats
// its press; the repeats add no key step but the delay since the previous event, so a
// held key records one press, the delays of its repeats and one release.
class MacroRecorder {
public:
    struct Options {
        bool keyboard = true;
        bool mouse = true;
        bool delay = true;
    };

    // Starts a new recording; the steps recorded so far are dropped.
    void Start(Options options);
    // A key pressed or released at the monotonic time nowMs; key 0 is ignored. Returns
    // the number of steps it appended.
    size_t OnKey(bool down, int virtualKey, uint64_t nowMs);

    const std::vector<MacroEventRecord>& Steps() const { return m_steps; }

private:
    void Append(int type, int value);

    Options m_options;
    std::vector<MacroEventRecord> m_steps;
    std::optional<uint64_t> m_previousEventMs;
    std::set<int> m_heldKeys;
};

// The text of a step's row in the editor's list: "3  Keyboard Down (A)", "4  Delay (120)".
std::string MacroStepRowText(int stepNumber, const MacroEventRecord& step);
