// The 3632 family on the wire: how an H70 with 20-byte reports is found and opened,
// how tables are cut into packages, and what each fault of the keyboard ends in.
#include "emulator/Keyboard3632.h"
#include "tests/hidbridge/HidBridgeFixture.h"

#include <numeric>

namespace {

using Report = TestSupport::HidTrace::Report;

// A fresh 3632-family keyboard is plugged in before the rig opens it. The keyboard is declared
// before the rig, so the rig is destroyed first and closes the device while the keyboard still
// exists.
class HidBridge3632 : public ::testing::Test {
protected:
    Emulator::Firmware3632& Firmware() { return m_keyboard->Firmware(); }

    // The 3632 family writes output reports, while the V5UD family sends feature reports; the
    // tests tell the two apart by these trace channels.
    std::vector<Report> Written() const { return m_rig.trace.Reports("out"); }

    // Byte 19 of every report the host wrote is the sum of the others.
    void ExpectChecksums(const std::vector<Report>& reports) const
    {
        for (const Report& report : reports) {
            ASSERT_EQ(report.bytes.size(), 20u);
            // The sum is taken in unsigned int and cut to a byte, so the checksum is the sum
            // modulo 256. For example, the online query's 0x13 + 0x07 + 0x01 gives 0x1B.
            EXPECT_EQ(report.bytes[19], static_cast<uint8_t>(std::accumulate(report.bytes.begin(), report.bytes.end() - 1, 0u)));
        }
    }

    HidBridgeDevice OpenClean()
    {
        HidBridgeDevice dev = m_rig.Open();
        // Clearing the trace drops the open handshake, so later counts see only the export under
        // test.
        m_rig.trace.Clear();
        return dev;
    }

    // Time comes from the rig's virtual clock, so expected waits can be compared exactly.
    uint64_t Elapsed(uint64_t since) const { return m_rig.clock.NowMs() - since; }

    std::unique_ptr<Emulator::Keyboard3632> m_keyboard = std::make_unique<Emulator::Keyboard3632>();
    HidBridgeRig m_rig;
    // Starts all zero in each test, so a successful write visibly changes the keyboard's table.
    std::array<uint8_t, 128> m_table {};
};

} // namespace

TEST_F(HidBridge3632, OpensWithTheOnlineQueryAndThePassword)
{
    // Seeded with 7 to prove that a successful open writes 0 instead of leaving the value.
    int32_t offline = 7;
    ASSERT_NE(m_rig.Open(&offline), nullptr);
    EXPECT_EQ(offline, 0);
    const auto written = Written();
    ASSERT_EQ(written.size(), 2u);
    // This is the online query: leading byte 0x13, command 0x07 in byte 1, argument 0x01, zero
    // padding, and the checksum 0x1B last.
    EXPECT_EQ(written[0].bytes, (std::vector<uint8_t> { 0x13, 0x07, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1B }));
    EXPECT_EQ(written[1].bytes[1], 0x05) << "then the password";
    // The 3632 family is reached through interface mi_01.
    EXPECT_NE(written[0].interfaceName.find("mi_01"), std::string::npos);
    EXPECT_TRUE(m_rig.trace.Reports("set-feature").empty());
    EXPECT_EQ(GetDevVersion(m_rig.dev), Emulator::Keyboard3632::kDefaultRelease);
}

TEST_F(HidBridge3632, KeyboardOfferingBothFamiliesOpensAsV5ud)
{
    // When 520-byte feature interfaces are also offered, the library picks the V5UD family on
    // mi_02 and writes no output report.
    m_keyboard = std::make_unique<Emulator::Keyboard3632>(Emulator::Keyboard3632::Interfaces::With520ByteFeatures);
    ASSERT_NE(m_rig.Open(), nullptr);
    EXPECT_TRUE(Written().empty());
    const auto features = m_rig.trace.Reports("set-feature");
    ASSERT_FALSE(features.empty());
    EXPECT_NE(features[0].interfaceName.find("mi_02"), std::string::npos);
}

TEST_F(HidBridge3632, OpenRefusals)
{
    struct Case {
        const char* name;
        uint8_t onlineByte;
        std::array<uint8_t, 6> password;
        int32_t offlineFlag;
    };
    // Online byte 0 is refused with the offline flag set. Online byte 2 is refused without setting
    // it. A wrong password is refused after a successful online query.
    const Case cases[] = {
        { "offline", 0, HidBridgeDescriptor::kBuiltInDevicePassword, 1 },
        { "online byte neither 0 nor 1", 2, HidBridgeDescriptor::kBuiltInDevicePassword, 0 },
        { "password mismatch", 1, { 1, 2, 3, 4, 5, 6 }, 0 },
    };
    for (const Case& c : cases) {
        Firmware().onlineByte = c.onlineByte;
        int32_t offline = 7;
        EXPECT_EQ(OpenDevice(H70Descriptor(c.password).c_str(), nullptr, 0, &offline), nullptr) << c.name;
        EXPECT_EQ(offline, c.offlineFlag) << c.name;
        EXPECT_EQ(m_keyboard->Device().OpenHandleCount(1), 0u) << c.name << ": the handle is closed";
    }
    // A password whose first four bytes are zero is not asked for.
    Firmware().onlineByte = 1;
    m_rig.trace.Clear();
    m_rig.dev = OpenDevice(H70Descriptor({ 0, 0, 0, 0, 9, 9 }).c_str(), nullptr, 0, nullptr);
    ASSERT_NE(m_rig.dev, nullptr);
    EXPECT_EQ(Written().size(), 1u);
    Firmware().onlineByte = 0;
    // On an open device, an offline keyboard makes IsDeviceOnline return -2.
    EXPECT_EQ(IsDeviceOnline(m_rig.dev), -2);
}

TEST_F(HidBridge3632, TablesTravelInPackagesOfFourteenWithTheirSpacing)
{
    ASSERT_NE(OpenClean(), nullptr);
    for (size_t i = 0; i < m_table.size(); ++i)
        m_table[i] = static_cast<uint8_t>(i + 1);
    // 128 bytes in packages of 14 take ten reports: nine full ones and a last one carrying 2 (9 ×
    // 14 + 2 = 128).
    ASSERT_EQ(SetTable(m_rig.dev, m_table.data(), 128), 1);
    const auto written = Written();
    ASSERT_EQ(written.size(), 10u);
    ExpectChecksums(written);
    for (size_t i = 0; i < written.size(); ++i) {
        // Every package carries command 0x04, the package count 10, its own index and its payload
        // length.
        EXPECT_EQ(written[i].bytes[1], 0x04);
        EXPECT_EQ(written[i].bytes[2], 10);
        EXPECT_EQ(written[i].bytes[3], i);
        EXPECT_EQ(written[i].bytes[4], i < 9 ? 14 : 2);
        if (i > 0) {
            EXPECT_EQ(written[i].ms - written[i - 1].ms, 15u) << "the spacing before every package";
        }
    }
    // The last package starts at table offset 126, so its first payload byte is 127.
    EXPECT_EQ(written[9].bytes[5], 127);
    EXPECT_EQ(written[9].bytes[7], 0) << "zero-filled after the payload";
    EXPECT_EQ(Firmware().config, m_table);
}

TEST_F(HidBridge3632, MusicPiecesOfFourteenAndFifteenBytes)
{
    ASSERT_NE(OpenClean(), nullptr);
    const std::vector<uint8_t> frame(15, 0x42);
    // A 14-byte frame fits one package: command 0x88, a count of 1, and length 14 in the low
    // nibble of byte 4.
    ASSERT_EQ(SendMusicData(m_rig.dev, frame.data(), 14), 1);
    auto written = Written();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].bytes[1], 0x88);
    EXPECT_EQ(written[0].bytes[2], 1);
    EXPECT_EQ(written[0].bytes[4] & 0x0F, 14);

    m_rig.trace.Clear();
    // 15 bytes need two packages; the second, with index 1, carries a single byte and follows 10
    // ms after the first.
    ASSERT_EQ(SendMusicData(m_rig.dev, frame.data(), 15), 1);
    written = Written();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1].bytes[2], 2);
    EXPECT_EQ(written[1].bytes[3], 1);
    EXPECT_EQ(written[1].bytes[4] & 0x0F, 1);
    EXPECT_EQ(written[1].ms - written[0].ms, 10u);
    ExpectChecksums(written);
    EXPECT_TRUE(m_rig.trace.Reports("in").empty()) << "music waits for no acknowledgement";
    ASSERT_EQ(Firmware().musicFrames.size(), 2u);
    EXPECT_EQ(Firmware().musicFrames[1].bytes, frame);
    EXPECT_EQ(SendMusicData(m_rig.dev, frame.data(), 513), 0) << "one transfer carries at most 512 bytes";
}

TEST_F(HidBridge3632, MatrixSubIndexCarriesProfileAndLayer)
{
    ASSERT_NE(OpenClean(), nullptr);
    std::array<int32_t, 126> actions {};
    // Without multi-board, the high nibble of byte 4 carries only the layer.
    Firmware().multiBoard = false;
    ASSERT_EQ(SetKey(m_rig.dev, 2, 3, actions.data(), 504), 1);
    EXPECT_EQ(Written().back().bytes[4] >> 4, 3) << "only the layer";
    // Both sides are switched: the library through SetMultiBoard, the emulator through its flag.
    ASSERT_EQ(SetMultiBoard(m_rig.dev), 1);
    Firmware().multiBoard = true;
    m_rig.trace.Clear();
    ASSERT_EQ(SetKey(m_rig.dev, 2, 1, actions.data(), 504), 1);
    const auto written = Written();
    // SetKey first reads the matrix (0x41) and then writes it (0x01).
    EXPECT_EQ(written.front().bytes[1], 0x41);
    // Profile 2, layer 1 gives 9 in the high nibble, where single-board addressing gave just the
    // layer.
    EXPECT_EQ(written.front().bytes[4], 0x90);
    EXPECT_EQ(written.back().bytes[1], 0x01);
    // 504 matrix bytes in packages of 14 make 36 packages.
    EXPECT_EQ(written.back().bytes[2], 36);
    EXPECT_EQ(written.back().bytes[4] >> 4, 9);
}

// Each fault of the keyboard against a table write or read: the export's result, and
// the virtual time it took (bounded: nothing hangs).
TEST_F(HidBridge3632, KeyboardFaultsEndInTheDocumentedResult)
{
    using Faults = Emulator::Firmware3632::Faults;
    struct Case {
        const char* name;
        Faults faults;
        bool write;
        int32_t result;
        // Virtual milliseconds from the export's call to its return.
        uint64_t ms;
    };
    // A clean write costs 30 ms before the transfer plus 15 ms before each of its ten packages (30
    // + 150). Every further term in a case's sum is the fault's cost: 1000 for each one-second
    // wait and 15 for each package sent again. A clean read costs only the 30 ms.
    const Case cases[] = {
        // A lost acknowledgement costs one second, then the piece is sent again.
        { "one acknowledgement dropped", { .dropAcknowledgements = 1 }, true, 1, 30 + 10 * 15 + 1000 + 15 },
        // Five resends, then three counted time-outs.
        { "no acknowledgements", { .dropAcknowledgements = 1000 }, true, 0, 30 + 6 * 15 + 8 * 1000 },
        { "an answer to another command", { .foreignAnswers = 1 }, true, 1, 30 + 10 * 15 + 1000 + 15 },
        { "only answers to other commands", { .foreignAnswers = 1000 }, true, 0, 30 + 3 * 15 + 2 * 1000 },
        { "acknowledgement with bit 7", { .damagedEchoes = 1000 }, true, 1, 30 + 10 * 15 },
        { "acknowledgement too late", { .lateAnswers = 1, .lateByMs = 1500 }, true, 1, 30 + 10 * 15 + 1000 + 15 },
        { "read answered with bit 7 once", { .damagedEchoes = 1 }, false, 1, 30 },
        // Five requests sent again at once, then the damage reports count as foreign
        // and the read times out.
        { "read always answered with bit 7", { .damagedEchoes = 1000 }, false, 0, 30 + 1000 },
        { "read answered to another command", { .foreignAnswers = 1 }, false, 1, 30 + 1000 },
        { "read answered too late", { .lateAnswers = 1, .lateByMs = 1500 }, false, 1, 30 + 1000 },
        { "read never answered in time", { .lateAnswers = 1000, .lateByMs = 60000 }, false, 0, 30 + 6 * 1000 },
        { "read with more data than asked", { .extraPackages = 3 }, false, 1, 30 },
    };
    ASSERT_NE(OpenClean(), nullptr);
    for (const Case& c : cases) {
        // Each case gets a fresh keyboard and a fresh open, so faults and counters do not carry
        // over from the previous case.
        m_keyboard = std::make_unique<Emulator::Keyboard3632>();
        CloseDevice(m_rig.dev);
        ASSERT_NE(OpenClean(), nullptr);
        for (size_t i = 0; i < m_table.size(); ++i)
            Firmware().config[i] = static_cast<uint8_t>(i ^ 0x5A);
        Firmware().faults = c.faults;
        std::array<uint8_t, 160> buffer {};
        // The 0xEE fill marks bytes that must stay untouched; the buffer is 160 bytes, so a copy
        // past 128 would show.
        buffer.fill(0xEE);
        const uint64_t start = m_rig.clock.NowMs();
        const int32_t result = c.write ? SetTable(m_rig.dev, m_table.data(), 128) : GetTable(m_rig.dev, buffer.data(), 160);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(Elapsed(start), c.ms) << c.name;
        if (c.result == 1 && c.write) {
            EXPECT_EQ(Firmware().config, m_table) << c.name;
        }
        if (c.result == 1 && !c.write) {
            EXPECT_TRUE(std::equal(Firmware().config.begin(), Firmware().config.end(), buffer.begin())) << c.name;
        }
        EXPECT_EQ(buffer[128], 0xEE) << c.name << ": nothing past the table";
    }
}

TEST_F(HidBridge3632, UnplugMidTransferFailsAtOnce)
{
    ASSERT_NE(OpenClean(), nullptr);
    // The staged macro is taken without a device, so it is shared state, cleared before and after
    // use.
    ClearMacro();
    const std::vector<uint8_t> events(4000, 0x11);
    ASSERT_EQ(AddMacro(events.data(), static_cast<int32_t>(events.size()), nullptr), 1);
    m_keyboard->UnplugAfterReports(40); // in the second chunk
    EXPECT_EQ(SetMacro(m_rig.dev), 0);
    ClearMacro();
    const uint64_t start = m_rig.clock.NowMs();
    // Once unplugged, the table read and the table write both return 0 without any one-second
    // acknowledgement wait.
    EXPECT_EQ(GetTable(m_rig.dev, m_table.data(), 128), 0);
    EXPECT_EQ(SetTable(m_rig.dev, m_table.data(), 128), 0);
    EXPECT_EQ(Elapsed(start), 30u + 30 + 15) << "only the waits before the transfers";
    // The family's online query fails, and a failed query reads as online.
    EXPECT_EQ(IsDeviceOnline(m_rig.dev), 1);
}

// A report whose last byte is not the sum of the others is answered with its command plus bit 7
// (0x04 | 0x80 = 0x84). It is counted and not stored.
TEST(Firmware3632, DamagedReportsAreNotStoredAndSaySo)
{
    Emulator::Firmware3632 firmware;
    // Package 0 of 10, with 14 bytes starting 1, 2, 3.
    std::array<uint8_t, 20> report { 0x13, 0x04, 10, 0, 0x0E, 1, 2, 3 };
    report[19] = 0x00; // wrong
    const auto replies = firmware.OnOutputReport(report, 0);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].bytes[1], 0x84);
    EXPECT_EQ(firmware.badChecksums, 1);
    EXPECT_NE(firmware.config[0], 1);
}
