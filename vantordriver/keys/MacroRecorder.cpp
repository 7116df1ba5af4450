/*
 * Records key events into macro steps built by MakeMacroStep, with optional delay steps for the
 * time between events. Start must come first: it installs the options and clears the steps, the
 * held-key set and the last timestamp. OnKey appends steps and returns how many it added.
 * MacroStepRowText formats one step for the step list.
 */
#include "vantordriver/keys/MacroRecorder.h"

#include "vantordriver/keys/MacroEditing.h"
#include "vantordriver/keys/StoredMacro.h"

#include <algorithm>

void MacroRecorder::Start(Options options)
{
    m_options = options;
    m_steps.clear();
    m_previousEventMs.reset();
    m_heldKeys.clear();
}

size_t MacroRecorder::OnKey(bool down, int virtualKey, uint64_t nowMs)
{
    // Code 0 is ignored entirely: no step, and the timestamp is not moved.
    if (virtualKey == 0)
        return 0;
    const size_t before = m_steps.size();
    bool keyEvent = true;
    if (down)
        keyEvent = m_heldKeys.insert(virtualKey).second; // a repeat of a held key adds no key step
    else
        m_heldKeys.erase(virtualKey);
    // The delay is taken for every event, repeats included, so a repeat adds a delay step but no
    // key step; the first event adds none. The elapsed time is capped at 31000, and a clock
    // running backwards gives 0.
    if (m_options.delay) {
        if (m_previousEventMs) {
            const uint64_t elapsed = nowMs >= *m_previousEventMs ? nowMs - *m_previousEventMs : 0;
            Append(MacroStepType::kDelay, static_cast<int>(std::min<uint64_t>(elapsed, kMaxMacroDelayMs)));
        }
        m_previousEventMs = nowMs;
    }
    if (m_options.keyboard && keyEvent)
        Append(down ? MacroStepType::kKeyDown : MacroStepType::kKeyUp, virtualKey);
    // For example, with delay and keyboard on, a second fresh key-down adds 2 steps.
    return m_steps.size() - before;
}

void MacroRecorder::Append(int type, int value) { m_steps.push_back(MakeMacroStep(type, value)); }

std::string MacroStepRowText(int stepNumber, const MacroEventRecord& step)
{
    const char* kind = "";
    switch (step.type) {
    case MacroStepType::kDelay:
        // For example, step 3 with a 120 ms delay reads "3  Delay (120)".
        return std::to_string(stepNumber) + "  Delay (" + std::to_string(step.value) + ")";
    case MacroStepType::kKeyDown:
        kind = "Keyboard Down";
        break;
    case MacroStepType::kKeyUp:
        kind = "Keyboard Up";
        break;
    case MacroStepType::kMouseDown:
        kind = "Mouse Down";
        break;
    case MacroStepType::kMouseUp:
        kind = "Mouse Up";
        break;
    default:
        // An unknown step type shows only its description.
        return std::to_string(stepNumber) + "  (" + step.desc + ")";
    }
    return std::to_string(stepNumber) + "  " + kind + " (" + step.desc + ")";
}
