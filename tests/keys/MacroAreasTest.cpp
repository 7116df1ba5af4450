/*
 * Tests the code that turns stored macros into each family's macro bytes: H70 event lists and area
 * planning, the QT70 macro area, the QT80 macro image and its chunks, and QT60 records with their
 * slot write and key command. Builders take StoredMacro values made by Macro below. The H70 ones
 * also take a MacroEventEncoder, here either a recorder that logs its calls or the hidbridge
 * library's encoder. Statuses report why an area was not built, and byte assertions pin down the
 * layout.
 */
#include "vantordriver/keys/H70MacroArea.h"
#include "vantordriver/protocol/qt60/Qt60Reports.h"
#include "vantordriver/protocol/qt70/Qt70MacroArea.h"
#include "vantordriver/protocol/qt80/Qt80Chunks.h"
#include "vantordriver/protocol/qt80/Qt80MacroImage.h"

#include "hidbridge/KeyActionCodec.h"
#include "tests/keys/KeysTestSupport.h"

#include <gtest/gtest.h>

using KeysTest::Bytes;
using KeysTest::NonZeroOffsets;
using KeysTest::Step;
using namespace MacroStepType;

namespace {

constexpr int kA = 'A';
constexpr int kB = 'B';

// Builds a macro from an id, its steps in order and a repeat count that defaults to 1.
StoredMacro Macro(int id, std::vector<MacroEventRecord> steps, int playTimes = 1)
{
    StoredMacro macro;
    macro.macro.macroId = id;
    macro.macro.playTimes = playTimes;
    macro.steps = std::move(steps);
    return macro;
}

// Writes down what the library was asked to encode, as (key, pressed, delay).
struct RecordingEncoder {
    // One encoder call. Defaulted equality lets a test compare whole lists of calls.
    struct Call {
        int keyCode;
        bool pressed;
        int delayMs;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

    // The lambda captures this, so the RecordingEncoder must outlive the encoder it returns. Key 0
    // yields no bytes; every other key yields four bytes holding the key and the press flag.
    MacroEventEncoder Encoder()
    {
        return [this](int keyCode, bool pressed, int delayMs) -> std::optional<std::array<uint8_t, 4>> {
            calls.push_back({ keyCode, pressed, delayMs });
            if (keyCode == 0)
                return std::nullopt; // a key the library does not know
            return std::array<uint8_t, 4> { static_cast<uint8_t>(keyCode), pressed, 0, 0 };
        };
    }
};

// Forwards every event to the hidbridge encoder, so the bytes are the ones the library produces.
MacroEventEncoder LibraryEncoder()
{
    return [](int keyCode, bool pressed, int delayMs) { return HidBridgeKeys::EncodeMacroEvent(keyCode, pressed, delayMs); };
}

// Alternates presses and releases of A, starting with a press, so an even count ends on a release.
std::vector<MacroEventRecord> KeySteps(size_t count)
{
    std::vector<MacroEventRecord> steps;
    for (size_t i = 0; i < count; ++i)
        steps.push_back(Step(i % 2 ? kKeyUp : kKeyDown, kA));
    return steps;
}

} // namespace

TEST(H70MacroEvents, EachEventCarriesTheDelayReadBeforeItWasEncoded)
{
    using Call = RecordingEncoder::Call;
    struct Case {
        const char* what;
        std::vector<MacroEventRecord> steps;
        std::vector<Call> calls;
    };
    // As the cases show, a key event is encoded with the delay in force when the next key step, or
    // the end, is reached. That delay is the last delay step read so far, or 10 ms before any.
    // Mouse steps make no encoder call, and a macro of delays alone makes none at all.
    const Case cases[] = {
        { "A down, 50 ms, A up", { Step(kKeyDown, kA), Step(kDelay, 50), Step(kKeyUp, kA) },
            { { kA, true, 50 }, { kA, false, 50 } } },
        { "A down, A up, 30 ms", { Step(kKeyDown, kA), Step(kKeyUp, kA), Step(kDelay, 30) },
            { { kA, true, 10 }, { kA, false, 30 } } },
        { "a mouse step between two key steps", { Step(kKeyDown, kA), Step(kMouseDown, 1), Step(kKeyUp, kA) },
            { { kA, true, 10 }, { kA, false, 10 } } },
        { "delays before the first key", { Step(kDelay, 70), Step(kDelay, 20), Step(kKeyDown, kB), Step(kKeyUp, kB) },
            { { kB, true, 20 }, { kB, false, 20 } } },
        { "delay steps only", { Step(kDelay, 70) }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingEncoder encoder;
        const auto events = EncodeH70MacroEvents(c.steps, encoder.Encoder());
        EXPECT_EQ(encoder.calls, c.calls);
        // Each successful call adds four bytes to the event list.
        EXPECT_EQ(events.size(), 4 * c.calls.size());
    }
}

TEST(H70MacroEvents, BytesAsTheLibraryEncodesThem)
{
    // One delay step sits between the two Shift steps, so both events carry 0x12345.
    const std::vector steps = { Step(kKeyDown, 160), Step(kDelay, 0x12345), Step(kKeyUp, 160), Step(kKeyDown, 0) };
    const auto events = EncodeH70MacroEvents(steps, LibraryEncoder());
    // Left Shift is a modifier event (kind 1); the release sets bit 7; the delay runs
    // over three bytes; the unknown key 0 leaves no event.
    EXPECT_EQ(events, (std::vector<uint8_t> { 0x11, 0x23, 0x45, 0xE1, 0x91, 0x23, 0x45, 0xE1 }));
}

TEST(H70MacroArea, TooLongEmptyAndEleventhMacrosAreRefusedWhole)
{
    std::vector<StoredMacro> macros;
    macros.push_back(Macro(1, KeySteps(32), 2)); // exactly one block
    macros.push_back(Macro(2, KeySteps(33))); // one event too many
    macros.push_back(Macro(3, { Step(kDelay, 5) })); // nothing to play
    for (int id = 4; id <= 13; ++id)
        macros.push_back(Macro(id, KeySteps(2)));

    // A block holds at most 32 four-byte events (128 bytes) and the area holds ten blocks. A
    // refused macro takes no block, so ids 4 to 12 fill the nine blocks left and 13 finds the area
    // full.
    const H70MacroArea area = PlanH70MacroArea(macros, LibraryEncoder());
    ASSERT_EQ(area.blocks.size(), 10u);
    EXPECT_EQ(area.blocks[0].macroId, 1);
    EXPECT_EQ(area.blocks[0].events.size(), 128u);
    EXPECT_EQ(area.blocks[1].macroId, 4);
    EXPECT_EQ(area.blocks[9].macroId, 12);
    // Refusals are listed in the order the macros were given, each with its reason.
    const std::vector<std::pair<int, H70MacroRefusal>> refused = {
        { 2, H70MacroRefusal::TooManyEvents },
        { 3, H70MacroRefusal::NoEvents },
        { 13, H70MacroRefusal::AreaFull },
    };
    EXPECT_EQ(area.refused, refused);
    // Keys refer to the macros by where they really are on the keyboard.
    ASSERT_TRUE(area.catalog.Find(1));
    EXPECT_EQ(area.catalog.Find(1)->playTimes, 2);
    // Positions count accepted blocks only: macro 4 sits at 1 because macros 2 and 3 were refused.
    EXPECT_EQ(area.catalog.Find(4)->position, 1);
    EXPECT_EQ(area.catalog.Find(12)->position, 9);
    // Refused macros are left out of the catalog.
    EXPECT_FALSE(area.catalog.Find(2));
    EXPECT_FALSE(area.catalog.Find(13));
}

TEST(Qt70MacroArea, KeyDownKeyUpGetsTheGapDelay)
{
    const std::vector<StoredMacro> macros = { Macro(1, { Step(kKeyDown, kA), Step(kKeyUp, kA) }) };
    const Qt70MacroArea area = BuildQt70MacroArea(macros);
    ASSERT_EQ(area.status, MacroAreaStatus::Built);
    // Block at 400: count 3; key down, 10 ms, key up; it ends at 420, so the area takes
    // ceil(420 / 64) + 1 = 8 reports and ends with the marker.
    EXPECT_EQ(Bytes(area.bytes, 0, 4), (std::vector<uint8_t> { 0x90, 0x01, 0, 0 }));
    EXPECT_EQ(Bytes(area.bytes, 400, 20), (std::vector<uint8_t> { 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0xB0, 0x0A, 0,
                                              0, 0x50, 0, 0, 0x04, 0x30 }));
    EXPECT_EQ(area.reportCount, 8);
    // The buffer holds nine 64-byte reports, one more than reportCount, with the marker in the
    // last two bytes of the eighth.
    EXPECT_EQ(area.bytes.size(), 64u * 9);
    EXPECT_EQ(NonZeroOffsets(area.bytes), (std::vector<size_t> { 0, 1, 400, 410, 411, 412, 415, 418, 419, 510, 511 }));
    EXPECT_EQ(Bytes(area.bytes, 510, 2), (std::vector<uint8_t> { 0xAA, 0x55 }));
}

TEST(Qt70MacroArea, RecordsOfEveryStepKind)
{
    const std::vector<StoredMacro> macros = {
        Macro(1, {}), // no steps: no block
        Macro(2,
            { Step(kDelay, 0x1234), Step(kMouseDown, 2), Step(kMouseUp, 3), Step(7, 99), Step(kKeyDown, 666),
                Step(kDelay, 40) }),
    };
    const Qt70MacroArea area = BuildQt70MacroArea(macros);
    ASSERT_EQ(area.status, MacroAreaStatus::Built);
    // The macro with no steps gets 0xFF in all four bytes of its offset entry, and macro 2's entry
    // holds 400.
    EXPECT_EQ(Bytes(area.bytes, 0, 8), (std::vector<uint8_t> { 0xFF, 0xFF, 0xFF, 0xFF, 0x90, 0x01, 0, 0 }));
    // Six steps give seven records, because a gap record is added only between the two adjacent
    // mouse steps. The unknown step becomes four zero bytes and no gap is put around it. The
    // 0x1234 delay is stored little-endian in the first two bytes.
    const std::vector<uint8_t> block = {
        7, 0, 0, 0, 0, 0, 0, 0, //
        0x34, 0x12, 0, 0x50, // delay
        0, 0, 0x04, 0x90, // middle button down
        0x0A, 0, 0, 0x50, // gap between two mouse steps
        0, 0, 0x02, 0x10, // right button up
        0, 0, 0, 0, // a step of no known kind
        0, 0, 0x32, 0xB0, // the ISO key down
        40, 0, 0, 0x50,
    };
    EXPECT_EQ(Bytes(area.bytes, 400, block.size()), block);
}

TEST(Qt70MacroArea, LimitsOfTheArea)
{
    // Having no macros at all is a status of its own, not an empty area.
    EXPECT_EQ(BuildQt70MacroArea({}).status, MacroAreaStatus::NoMacros);

    // (623 steps + 2) x 4 = 2500 bytes: just within the keyboard's limit.
    std::vector<MacroEventRecord> paced;
    // Key presses alternate with 5 ms delays, so no gap records are added. 623 records after the
    // 8-byte header end the block at 400 + 8 + 2492 = 2900, which gives ceil(2900 / 64) + 1 = 47
    // reports.
    for (size_t i = 0; i < 623; ++i)
        paced.push_back(i % 2 ? Step(kDelay, 5) : Step(kKeyDown, kA));
    std::vector<StoredMacro> macros = { Macro(1, paced) };
    const auto within = BuildQt70MacroArea(macros);
    ASSERT_EQ(within.status, MacroAreaStatus::Built);
    EXPECT_EQ(within.reportCount, 47); // the block ends at 2900
    EXPECT_EQ(Bytes(within.bytes, 64 * 47 - 2, 2), (std::vector<uint8_t> { 0xAA, 0x55 }));

    // A 624th step gives (624 + 2) x 4 = 2504 bytes, over the 2500 limit.
    macros[0].steps.push_back(Step(kDelay, 5));
    EXPECT_EQ(BuildQt70MacroArea(macros).status, MacroAreaStatus::OverLimit);

    // Within the limit, but the 10 ms gaps between unpaced key steps double the block.
    EXPECT_EQ(BuildQt70MacroArea(std::vector { Macro(1, KeySteps(623)) }).status, MacroAreaStatus::DoesNotFit);

    // More macros than the offset table has entries.
    std::vector<StoredMacro> many;
    // Offsets fill bytes 0 to 399 at four bytes each, so 100 macros fit and a 101st does not, even
    // when every macro is empty.
    for (int id = 1; id <= 101; ++id)
        many.push_back(Macro(id, {}));
    EXPECT_EQ(BuildQt70MacroArea(many).status, MacroAreaStatus::DoesNotFit);
    many.pop_back();
    EXPECT_EQ(BuildQt70MacroArea(many).status, MacroAreaStatus::Built);
}

TEST(Qt80MacroImage, KeyDownDelayKeyUpInOneCableChunk)
{
    const std::vector<StoredMacro> macros = { Macro(1, { Step(kKeyDown, kA), Step(kDelay, 120), Step(kKeyUp, kA) }) };
    const Qt80MacroImage image = BuildQt80MacroImage(macros);
    ASSERT_EQ(image.status, MacroAreaStatus::Built);
    // The image starts with a 16-byte header with the marker first. One two-byte offset per macro
    // follows (18 = 16 + 2), then each block: a four-byte header with the record count, then
    // four-byte records.
    std::vector<uint8_t> expected(16);
    expected[0] = 0xAA;
    expected[1] = 0x55;
    // Three steps give two records, because the 120 ms delay is folded into the first two bytes of
    // the key-down record before it.
    expected.insert(expected.end(), { 18, 0, /* block */ 2, 0, 0, 0, 120, 0, 0x8A, 0x04, 0, 0, 0x0A, 0x04 });
    EXPECT_EQ(image.bytes, expected);

    // L = 2 + 4 + 8 = 14: the one cable chunk announces 14 and carries all 30 bytes.
    const auto cable = Qt80MacroChunks(image.bytes, Qt80Link::Cable);
    // The announced length leaves out the 16-byte header, while the payload includes it.
    ASSERT_EQ(cable.size(), 1u);
    EXPECT_EQ(cable[0].offset, 0);
    EXPECT_EQ(cable[0].length, 14);
    EXPECT_EQ(cable[0].payload, image.bytes);

    // Receiver chunks split at 24 bytes, so the 30 bytes go as 24 and then the remaining 6.
    const auto receiver = Qt80MacroChunks(image.bytes, Qt80Link::Receiver);
    ASSERT_EQ(receiver.size(), 2u);
    EXPECT_EQ(receiver[0].length, 24);
    EXPECT_EQ(receiver[1].offset, 24);
    EXPECT_EQ(receiver[1].length, 6);
    EXPECT_EQ(receiver[1].payload, Bytes(image.bytes, 24, 6));
}

TEST(Qt80MacroImage, DelaysBelongToTheStepBefore)
{
    const std::vector<StoredMacro> macros = {
        Macro(1,
            { Step(kDelay, 300), Step(kKeyDown, kB), Step(kDelay, 5), Step(kDelay, 70000), Step(kMouseDown, 2),
                Step(kMouseUp, 3), Step(kMouseUp, 4), Step(9, 1), Step(kDelay, 8) }),
        Macro(2, {}),
    };
    const Qt80MacroImage image = BuildQt80MacroImage(macros);
    ASSERT_EQ(image.status, MacroAreaStatus::Built);
    // Two macros make a four-byte offset table, so the blocks start at 20 and at 44 = 20 + 4 + 5 x
    // 4.
    EXPECT_EQ(Bytes(image.bytes, 16, 4), (std::vector<uint8_t> { 20, 0, 44, 0 }));
    // The leading 300 ms delay has no step before it and leaves no record, and the unknown step
    // takes the trailing 8 ms. That leaves one record per non-delay step, five in all.
    const std::vector<uint8_t> blocks = {
        5, 0, 0, 0, //
        0xFF, 0xFF, 0x8A, 0x05, // the last of two delays, capped
        0, 0, 0x81, 0x02, // middle button, at once followed by
        0, 0, 0x01, 0x04, // right button up
        0, 0, 0, 0, // a button the keyboard does not have
        8, 0, 0, 0, // a step of no known kind still counts
        0, 0, 0, 0, // the macro without steps: its header alone
    };
    EXPECT_EQ(Bytes(image.bytes, 20, image.bytes.size() - 20), blocks);
}

TEST(Qt80MacroImage, ChunksAtTheBoundaryAndTheLimit)
{
    // 16 + 2 + 4 + 4 x 8 = 54 bytes, then 56: the image ends on the chunk boundary and an
    // empty chunk follows.
    std::vector<StoredMacro> macros = { Macro(1, KeySteps(8)) };
    // One macro of eight key steps takes 16 + 2 + 4 + 8 x 4 = 54 bytes, announced as 54 - 16 = 38.
    auto chunks = Qt80MacroChunks(BuildQt80MacroImage(macros).bytes, Qt80Link::Cable);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].length, 38) << "L, not 16 + L";
    macros.push_back(Macro(2, {}));
    // A second, empty macro adds 2 bytes to the offset table and its own 4-byte header: 54 + 2 + 4
    // = 60.
    const auto image = BuildQt80MacroImage(macros);
    ASSERT_EQ(image.bytes.size(), 60u);
    macros[0].steps.pop_back();
    // Dropping one step takes 4 bytes off, leaving 56, exactly one cable chunk.
    const auto exact = BuildQt80MacroImage(macros);
    ASSERT_EQ(exact.bytes.size(), 56u);
    // An image that ends on the boundary is followed by a zero-length chunk at offset 56.
    chunks = Qt80MacroChunks(exact.bytes, Qt80Link::Cable);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].length, 56);
    EXPECT_EQ(chunks[1].offset, 56);
    EXPECT_EQ(chunks[1].length, 0);
    EXPECT_TRUE(chunks[1].payload.empty());

    // The same limit as the QT70 holds: (623 + 2) x 4 = 2500 fits, and one step more does not.
    EXPECT_EQ(BuildQt80MacroImage(std::vector { Macro(1, KeySteps(623)) }).status, MacroAreaStatus::Built);
    EXPECT_EQ(BuildQt80MacroImage(std::vector { Macro(1, KeySteps(624)) }).status, MacroAreaStatus::OverLimit);
}

TEST(Qt60Macro, RecordsAndTheKeyCommand)
{
    const std::vector steps
        = { Step(kKeyDown, kA), Step(kKeyUp, kA), Step(kDelay, 0x1F4), Step(kMouseDown, 2), Step(kMouseUp, 3) };
    // Records are three bytes each. A 10 ms delay record of type 6 is put between adjacent
    // non-delay steps, and the 500 ms step becomes such a record with its value little-endian,
    // 0xF4 0x01. Seven records make 21 bytes.
    const auto records = EncodeQt60MacroRecords(steps);
    EXPECT_EQ(records, (std::vector<uint8_t> { 0x84, 0x04, 0, 6, 10, 0, 0x04, 0x04, 0, 6, 0xF4, 0x01, 0x81, 0x02, 0,
                           6, 10, 0, 0x01, 0x04, 0 }));

    const auto write = Qt60SlotWrite(183, records);
    // The slot write is 2048 bytes: an 8-byte header with the slot number at 4, the records from
    // 8, then zeros.
    ASSERT_EQ(write.size(), 2048u);
    EXPECT_EQ(Bytes(write, 0, 8), (std::vector<uint8_t> { 0x04, 0x06, 0xBB, 0xAA, 183, 0, 0xC8, 0 }));
    EXPECT_EQ(Bytes(write, 8, records.size()), records);
    EXPECT_EQ(NonZeroOffsets(Bytes(write, 8 + records.size(), 2048 - 8 - records.size())), std::vector<size_t> {});

    // The command puts the key index at 4 and the play count at 10. The records' length, 21, sits
    // at 21, just before the records from 23.
    const auto command = Qt60KeyMacroCommand(0x04, 183, 5, records); // A is key 11
    ASSERT_TRUE(command);
    EXPECT_EQ(Bytes(*command, 0, 11), (std::vector<uint8_t> { 0x04, 0x06, 0xBB, 0xAA, 11, 0, 0xD7, 0, 1, 1, 5 }));
    EXPECT_EQ(Bytes(*command, 19, 4), (std::vector<uint8_t> { 4, 2, 21, 0 }));
    EXPECT_EQ(Bytes(*command, 23, records.size()), records);

    EXPECT_FALSE(Qt60KeyMacroCommand(0x32, 183, 1, records)) << "no such key on the QT60";
    // 255 bytes of records fit the single length byte; 258 do not.
    EXPECT_TRUE(Qt60KeyMacroCommand(0x04, 181, 1, std::vector<uint8_t>(255, 1)));
    EXPECT_FALSE(Qt60KeyMacroCommand(0x04, 181, 1, std::vector<uint8_t>(258, 1))) << "longer than its length byte";
    // Byte 20 depends on the slot: 16 for slot 197, where slot 183 gives 2.
    EXPECT_EQ((*Qt60KeyMacroCommand(0x04, 197, 1, records))[20], 16);
}
