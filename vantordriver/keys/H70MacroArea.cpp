/*
 * Turns stored macros into the H70's macro blocks. Each macro's steps become 4-byte events, delays
 * folded into the key events. The plan keeps macros in store order and refuses those that encode
 * to nothing, overflow a block or come after the tenth. It records each kept macro's block index
 * in the catalog.
 */
#include "vantordriver/keys/H70MacroArea.h"

namespace {

constexpr int kInitialDelayMs = 10;

struct PendingKey {
    int keyCode;
    bool pressed;
};

} // namespace

std::vector<uint8_t> EncodeH70MacroEvents(std::span<const MacroEventRecord> steps, const MacroEventEncoder& encoder)
{
    std::vector<uint8_t> events;
    int delayMs = kInitialDelayMs;
    std::optional<PendingKey> pending;
    // A key the encoder cannot encode is dropped without a refusal; only a macro left with no
    // events at all is refused.
    const auto flush = [&] {
        if (!pending)
            return;
        if (const auto event = encoder(pending->keyCode, pending->pressed, delayMs))
            events.insert(events.end(), event->begin(), event->end());
        pending.reset();
    };
    for (const MacroEventRecord& step : steps) {
        if (step.type == MacroStepType::kDelay) {
            // The delay is not reset after use. For KeyDown A, Delay 50, KeyUp A, both events
            // carry 50: A down is encoded when KeyUp is read, and A up at the end.
            delayMs = step.value;
            continue;
        }
        // Any non-delay step ends the wait; one that is not a key step is then dropped.
        flush();
        if (IsKeyStep(step.type))
            pending = PendingKey { step.value, step.type == MacroStepType::kKeyDown };
    }
    flush();
    return events;
}

H70MacroArea PlanH70MacroArea(std::span<const StoredMacro> macros, const MacroEventEncoder& encoder)
{
    H70MacroArea area;
    for (const StoredMacro& stored : macros) {
        std::vector<uint8_t> events = EncodeH70MacroEvents(stored.steps, encoder);
        const int macroId = stored.macro.macroId;
        // Checks run in this order, so an oversized macro after the tenth is reported as
        // TooManyEvents, not AreaFull.
        if (events.empty())
            area.refused.emplace_back(macroId, H70MacroRefusal::NoEvents);
        else if (events.size() > kH70MacroBlockSize)
            area.refused.emplace_back(macroId, H70MacroRefusal::TooManyEvents);
        else if (area.blocks.size() == kH70MacroBlocks)
            area.refused.emplace_back(macroId, H70MacroRefusal::AreaFull);
        else {
            // The position is the block count before the push, counting from 0, and refused macros
            // take none.
            area.catalog.Add(macroId, { static_cast<int>(area.blocks.size()), stored.macro.playTimes });
            area.blocks.push_back({ macroId, std::move(events) });
        }
    }
    return area;
}

const char* H70MacroRefusalText(H70MacroRefusal refusal)
{
    switch (refusal) {
    case H70MacroRefusal::NoEvents:
        return "has no key step the keyboard can play";
    case H70MacroRefusal::TooManyEvents:
        return "has more than 32 key events";
    case H70MacroRefusal::AreaFull:
        return "comes after the ten macros the keyboard holds";
    }
    return "?";
}
