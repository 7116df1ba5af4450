// Recording a macro from key events: the steps and delays a user's typing leaves.
#include "vantordriver/keys/MacroRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A press or release of key at ms milliseconds.
struct KeyEvent {
    bool down;
    int key;
    uint64_t ms;
};

// Numbers the rows from 1 in step order, formatted by MacroStepRowText.
std::vector<std::string> RowsOf(const MacroRecorder& recorder)
{
    std::vector<std::string> rows;
    for (const MacroEventRecord& step : recorder.Steps())
        rows.push_back(MacroStepRowText(static_cast<int>(rows.size()) + 1, step));
    return rows;
}

TEST(MacroRecorder, KeysAndPausesBecomeStepsAsTheOptionsSay)
{
    struct Case {
        const char* what;
        MacroRecorder::Options options;
        std::vector<KeyEvent> events;
        std::vector<std::string> rows;
    };
    // Delays are the gaps between successive events, capped at 31000, and no delay comes before
    // the first step. A key already held adds no new press when it repeats, but the time between
    // repeats still becomes delays. The three Options flags change which kinds of step are kept,
    // as the no-delays and delays-only cases show. Key 0 leaves no step.
    const Case cases[] = {
        { "one key, all options", {}, { { true, 'A', 1000 }, { false, 'A', 1120 } },
            { "1  Keyboard Down (A)", "2  Delay (120)", "3  Keyboard Up (A)" } },
        { "a held key repeats: one press, the delays, one release", {},
            { { true, 'B', 50 }, { true, 'B', 550 }, { true, 'B', 583 }, { false, 'B', 600 } },
            { "1  Keyboard Down (B)", "2  Delay (500)", "3  Delay (33)", "4  Delay (17)", "5  Keyboard Up (B)" } },
        { "a pause over 31 seconds", {}, { { true, 'A', 0 }, { false, 'A', 45000 } },
            { "1  Keyboard Down (A)", "2  Delay (31000)", "3  Keyboard Up (A)" } },
        { "no delays", { true, true, false }, { { true, 'A', 0 }, { false, 'A', 300 } },
            { "1  Keyboard Down (A)", "2  Keyboard Up (A)" } },
        { "delays only", { false, true, true }, { { true, 'A', 0 }, { false, 'A', 300 } }, { "1  Delay (300)" } },
        { "keypad digit and keypad Enter", { true, true, false },
            { { true, 103, 0 }, { false, 103, 1 }, { true, 108, 2 }, { false, 108, 3 } },
            { "1  Keyboard Down (Num 7)", "2  Keyboard Up (Num 7)", "3  Keyboard Down (Num Enter)",
                "4  Keyboard Up (Num Enter)" } },
        { "key 0 is ignored", {}, { { true, 0, 0 }, { true, 'C', 10 } }, { "1  Keyboard Down (C)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroRecorder recorder;
        recorder.Start(c.options);
        for (const KeyEvent& event : c.events)
            recorder.OnKey(event.down, event.key, event.ms);
        EXPECT_EQ(RowsOf(recorder), c.rows);
    }
}

TEST(MacroRecorder, StartingAgainForgetsTheStepsTheHeldKeysAndThePreviousEvent)
{
    MacroRecorder recorder;
    recorder.Start({});
    recorder.OnKey(true, 'A', 100);
    // This second Start comes while A is still held and 100 ms is the last event time recorded.
    recorder.Start({});
    recorder.OnKey(true, 'A', 5000);
    EXPECT_EQ(RowsOf(recorder), std::vector<std::string> { "1  Keyboard Down (A)" })
        << "A counts as a new press and no delay leads the recording";
    const MacroEventRecord& step = recorder.Steps().front();
    EXPECT_EQ(step.type, 2);
    EXPECT_EQ(step.value, 'A');
}

} // namespace
