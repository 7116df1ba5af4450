// Every export that reaches a keyboard does the same on both protocol families: one
// table of cases, each run against an emulated H70 of either family. What the
// keyboard ends up holding is asserted, not the reports that carried it.
#include "tests/hidbridge/EmulatedH70.h"
#include "tests/hidbridge/HidBridgeFixture.h"

#include <functional>
#include <tuple>

namespace {

// Each case gets the keyboard's family-independent state to assert on and the handle the library
// opened.
struct Bench {
    Emulator::H70State& keyboard;
    HidBridgeDevice dev;
};

// The name becomes part of the generated test name, so it holds only letters.
struct ExportCase {
    const char* name;
    std::function<void(Bench&)> run;
};

using Matrix = std::array<uint8_t, 504>;

// Each key slot takes four bytes of the 504-byte matrix, giving 126 slots.
std::array<uint8_t, 4> EntryAt(const Matrix& matrix, size_t slot)
{
    return { matrix[4 * slot], matrix[4 * slot + 1], matrix[4 * slot + 2], matrix[4 * slot + 3] };
}

const ExportCase kCases[] = {
    { "StateQueries",
        [](Bench& b) {
            // Both families are expected to report the V5UD emulator's default release.
            EXPECT_EQ(GetDevVersion(b.dev), Emulator::V5udKeyboard::kDefaultRelease);
            EXPECT_EQ(IsDeviceOnline(b.dev), 1);
            EXPECT_EQ(SetMultiBoard(b.dev), 1);
            // Layer counts 0 and 9 are refused and leave the count at 4, so layer 3 reads and
            // layer 4 does not.
            EXPECT_EQ(SetLayerCount(b.dev, 0), 0);
            EXPECT_EQ(SetLayerCount(b.dev, 9), 0);
            std::array<int32_t, 126> actions {};
            EXPECT_EQ(ReadKey(b.dev, 0, 3, actions.data(), 504), 1);
            EXPECT_EQ(ReadKey(b.dev, 0, 4, actions.data(), 504), 0) << "the layer count stays 4";
        } },
    { "SetLedModeZeroWritesOnlyTheConfiguration",
        [](Bench& b) {
            b.keyboard.config[10] = 5;
            b.keyboard.config[56] = 0x12;
            const auto colours = b.keyboard.modeColours;
            const LedParam param { 0, 9, 9, 0, 0x123456, 0, 0, 1, 2 };
            ASSERT_EQ(SetLED(b.dev, &param), 1);
            // Mode 0 writes 0 into byte 10, the active-mode byte that ReadLED reads. It resets the
            // pair at 56 and 57 to 0xFF and puts options 1 and 2 in bytes 22 and 23.
            EXPECT_EQ(b.keyboard.config[10], 0);
            EXPECT_EQ(b.keyboard.config[56], 0xFF);
            EXPECT_EQ(b.keyboard.config[57], 0xFF);
            EXPECT_EQ(b.keyboard.config[22], 1);
            EXPECT_EQ(b.keyboard.config[23], 2);
            EXPECT_EQ(b.keyboard.modeColours, colours);
        } },
    { "SetLedSingleColourAndReadItBack",
        [](Bench& b) {
            b.keyboard.modeColours[21 * 7 + 5] = 0x99; // carried through untouched
            const LedParam set { 7, 12, 5, 0, 0x00ABCDEF, 0, 0, 3, 4 };
            ASSERT_EQ(SetLED(b.dev, &set), 1);
            // Each mode owns a two-byte pair at 56 + 2 × mode, brightness first, so mode 7's
            // second byte is 57 + 14.
            EXPECT_EQ(b.keyboard.config[57 + 14], 0x50) << "speed 5, single colour";
            // Each mode's colour bytes start at 21 × mode, with the light colour stored lowest
            // byte first: 0xEF at offset 0, 0xAB at offset 2.
            EXPECT_EQ(b.keyboard.modeColours[21 * 7], 0xEF);
            EXPECT_EQ(b.keyboard.modeColours[21 * 7 + 2], 0xAB);
            EXPECT_EQ(b.keyboard.modeColours[21 * 7 + 5], 0x99);
            LedParam read {};
            ASSERT_EQ(ReadLED(b.dev, &read), 1);
            EXPECT_EQ(read.mode, 7);
            EXPECT_EQ(read.nBri, 12);
            EXPECT_EQ(read.nSpeed, 5);
            EXPECT_EQ(read.bColorFull, 0);
            EXPECT_EQ(read.clrLight, 0x00ABCDEF);
            EXPECT_EQ(read.nOption1, 3);
            EXPECT_EQ(read.nOption2, 4);
            EXPECT_EQ(read.bCustom, 0);
        } },
    { "ReadLedTakesTheActiveModesPairWhereverItLies",
        [](Bench& b) {
            // Byte 9 set and byte 11 at 32 + 4 make ReadLED report custom mode with index 4;
            // SetKeyColor for index 3 writes 35 the same way.
            b.keyboard.config[9] = 1;
            b.keyboard.config[11] = 32 + 4;
            // Values above 20 are no modes of the library, but their pairs up to 35 are
            // in the table; beyond it mode 20's pair stands in.
            for (const auto& [value, pairOf] : { std::pair { 21, 21 }, { 35, 35 }, { 36, 20 }, { 255, 20 } }) {
                b.keyboard.config[10] = static_cast<uint8_t>(value);
                // Writing the value itself as brightness shows which pair was read. In the second
                // byte, 0x97 reads back as speed 9 with full colour.
                b.keyboard.config[56 + 2 * pairOf] = static_cast<uint8_t>(value);
                b.keyboard.config[57 + 2 * pairOf] = 0x97;
                LedParam read {};
                ASSERT_EQ(ReadLED(b.dev, &read), 1) << value;
                EXPECT_EQ(read.mode, value);
                EXPECT_EQ(read.nBri, value) << value;
                EXPECT_EQ(read.nSpeed, 9) << value;
                EXPECT_EQ(read.bColorFull, 1) << value;
                EXPECT_EQ(read.bCustom, 1);
                EXPECT_EQ(read.nCustomIndex, 4);
            }
            // A null output is refused, and so is setting mode 21.
            EXPECT_EQ(ReadLED(b.dev, nullptr), 0);
            LedParam bad {};
            bad.mode = 21;
            EXPECT_EQ(SetLED(b.dev, &bad), 0);
        } },
    { "ConfigurationTableRoundTrip",
        [](Bench& b) {
            // 200-byte buffers let the test see that exactly 128 bytes move.
            std::array<uint8_t, 200> table {};
            for (size_t i = 0; i < 128; ++i)
                table[i] = static_cast<uint8_t>(i * 3);
            EXPECT_EQ(SetTable(b.dev, table.data(), 127), 0);
            EXPECT_EQ(SetTable(b.dev, nullptr, 128), 0);
            ASSERT_EQ(SetTable(b.dev, table.data(), 128), 1);
            EXPECT_TRUE(std::equal(b.keyboard.config.begin(), b.keyboard.config.end(), table.begin()));
            std::array<uint8_t, 200> read {};
            read.fill(0xEE);
            EXPECT_EQ(GetTable(b.dev, read.data(), 127), 0);
            ASSERT_EQ(GetTable(b.dev, read.data(), 200), 1);
            EXPECT_TRUE(std::equal(read.begin(), read.begin() + 128, table.begin()));
            EXPECT_EQ(read[128], 0xEE) << "exactly 128 bytes are copied";
        } },
    { "MusicFramesArriveWhole",
        [](Bench& b) {
            // 378 bytes make 27 packages of 14 on the 3632 family.
            std::vector<uint8_t> frame(378);
            for (size_t i = 0; i < frame.size(); ++i)
                frame[i] = static_cast<uint8_t>(i);
            ASSERT_EQ(SendMusicData(b.dev, frame.data(), static_cast<int32_t>(frame.size())), 1);
            ASSERT_EQ(b.keyboard.musicFrames.size(), 1u);
            EXPECT_EQ(b.keyboard.musicFrames[0].bytes, frame);
            // Null data and zero length are refused and store no frame.
            EXPECT_EQ(SendMusicData(b.dev, nullptr, 3), 0);
            EXPECT_EQ(SendMusicData(b.dev, frame.data(), 0), 0);
            EXPECT_EQ(b.keyboard.musicFrames.size(), 1u);
        } },
    { "SetKeyMergesIntoTheKeyboardsMatrixAndReadsBack",
        [](Bench& b) {
            ASSERT_EQ(SetMultiBoard(b.dev), 1);
            // The keyboard's matrix for profile 2, layer 1, which SetKey below addresses.
            Matrix& matrix = b.keyboard.MatrixOf(2, 1);
            for (size_t slot = 0; slot < 126; ++slot)
                matrix[4 * slot + 3] = static_cast<uint8_t>(slot); // whatever the keyboard had
            std::array<int32_t, 126> actions {};
            actions[1] = 0x41000200; // Shift+A
            actions[2] = static_cast<int32_t>(0xFB000000);
            actions[3] = 0x00220001; // command 34
            ASSERT_EQ(SetKey(b.dev, 2, 1, actions.data(), 504), 1);
            // The Shift+A action becomes entry 0, 2, 0, 0x04, where ASCII 'A' (0x41) is replaced
            // by HID usage 0x04.
            EXPECT_EQ(EntryAt(matrix, 1), (std::array<uint8_t, 4> { 0, 2, 0, 0x04 }));
            EXPECT_EQ(EntryAt(matrix, 2), (std::array<uint8_t, 4> { 13, 1, 0, 0 }));
            EXPECT_EQ(EntryAt(matrix, 3), (std::array<uint8_t, 4> { 2, 0, 0x00, 0xCD }));
            EXPECT_EQ(EntryAt(matrix, 4), (std::array<uint8_t, 4> { 0, 0, 0, 4 })) << "zero actions keep the entry";
            EXPECT_EQ(actions[1], 0x04000200) << "the caller's array holds the usage afterwards";
            EXPECT_EQ(b.keyboard.MatrixOf(0, 1)[4 * 1 + 3], 0) << "another profile's matrix is untouched";

            std::array<int32_t, 126> read {};
            ASSERT_EQ(ReadKey(b.dev, 2, 1, read.data(), 504), 1);
            // ReadKey turns the entries back into the caller's original action values.
            EXPECT_EQ(read[1], 0x41000200);
            EXPECT_EQ(read[2], static_cast<int32_t>(0xFB000000));
            EXPECT_EQ(read[3], 0x00220001);

            const Matrix before = matrix;
            std::array<int32_t, 126> none {};
            ASSERT_EQ(SetKey(b.dev, 2, 1, none.data(), 504), 1);
            EXPECT_EQ(matrix, before) << "all-zero actions write back what was read";
            // Profile 4 is refused, and so is a length other than 504.
            EXPECT_EQ(SetKey(b.dev, 4, 0, none.data(), 504), 0);
            EXPECT_EQ(SetKey(b.dev, 0, 0, none.data(), 500), 0);
        } },
    { "KeyColoursTravelAsPlanesAndReadBackReversed",
        [](Bench& b) {
            std::array<int32_t, 126> colours {};
            colours[0] = 0x000000FF; // red
            colours[125] = 0x00123456;
            ASSERT_EQ(SetKeyColor(b.dev, 3, colours.data()), 1);
            const auto& table = b.keyboard.colourTables[3];
            // The table holds three planes of 126: high colour byte at slot, middle at 126 + slot,
            // low at 252 + slot. So 0x123456 in slot 125 lands as 0x12, 0x34 and 0x56.
            EXPECT_EQ(table[252 + 0], 0xFF);
            EXPECT_EQ(table[0 + 125], 0x12);
            EXPECT_EQ(table[126 + 125], 0x34);
            EXPECT_EQ(table[252 + 125], 0x56);
            // Setting key colours also selects custom mode, with byte 11 at 32 + 3.
            EXPECT_EQ(b.keyboard.config[9], 1);
            EXPECT_EQ(b.keyboard.config[11], 35);
            std::array<int32_t, 126> read {};
            ASSERT_EQ(ReadKeyColor(b.dev, 3, read.data()), 1);
            // Reading back swaps the low and high bytes: 0xFF becomes 0x00FF0000 and 0x123456
            // becomes 0x563412.
            EXPECT_EQ(read[0], 0x00FF0000);
            EXPECT_EQ(read[125], 0x00563412);
            // Table index 6 is refused, and so is a null output.
            EXPECT_EQ(SetKeyColor(b.dev, 6, colours.data()), 0);
            EXPECT_EQ(ReadKeyColor(b.dev, 0, nullptr), 0);
        } },
    { "MacroAreaArrivesWhole",
        [](Bench& b) {
            ClearMacro();
            EXPECT_EQ(SetMacro(b.dev), 0) << "nothing staged";
            // 4091 event bytes plus the five header bytes make 4096.
            std::vector<uint8_t> events(4096 - 5);
            for (size_t i = 0; i < events.size(); ++i)
                events[i] = static_cast<uint8_t>(i * 7);
            ASSERT_EQ(AddMacro(events.data(), static_cast<int32_t>(events.size()), nullptr), 1);
            ASSERT_EQ(SetMacro(b.dev), 1);
            EXPECT_EQ(std::vector<uint8_t>(b.keyboard.macroArea.begin(), b.keyboard.macroArea.begin() + 5),
                (std::vector<uint8_t> { 4, 0, 0xFC, 0x0F, 0 }));
            EXPECT_TRUE(std::equal(events.begin(), events.end(), b.keyboard.macroArea.begin() + 5));
            // Cleared again because the staged macro outlives this case.
            ClearMacro();
        } },
};

// Parameterised over family and case index, so every entry in kCases runs once against each
// family.
class HidBridgeFamilies : public ::testing::TestWithParam<std::tuple<H70Family, size_t>> {
protected:
    H70Family Family() const { return std::get<0>(GetParam()); }
    const ExportCase& Case() const { return kCases[std::get<1>(GetParam())]; }

    // Declared before the rig, so the rig is destroyed first and closes the device while the
    // keyboard still exists.
    EmulatedH70 m_keyboard { Family() };
    HidBridgeRig m_rig;
};

} // namespace

TEST_P(HidBridgeFamilies, ExportDoesTheSame)
{
    ASSERT_NE(m_rig.Open(), nullptr);
    Bench bench { m_keyboard.State(), m_rig.dev };
    Case().run(bench);
}

// Produces names such as V5UD_StateQueries and 3632_StateQueries through the family's operator<<.
INSTANTIATE_TEST_SUITE_P(Exports, HidBridgeFamilies,
    ::testing::Combine(::testing::Values(H70Family::V5ud, H70Family::Family3632),
        ::testing::Range<size_t>(0, std::size(kCases))),
    [](const ::testing::TestParamInfo<HidBridgeFamilies::ParamType>& info) {
        std::ostringstream name;
        name << std::get<0>(info.param) << "_" << kCases[std::get<1>(info.param)].name;
        return name.str();
    });
