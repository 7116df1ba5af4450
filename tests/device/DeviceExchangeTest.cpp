/*
 * Drives DeviceList's report exchanges against a ScriptedKeyboard from DeviceListFixture, which
 * also provides a virtual clock (m_clock) and a timed trace of reports (m_trace). Each case
 * attaches a vendor interface, optionally scripts answers with AddAnswer, runs one exchange, and
 * then checks what the keyboard received, how often it was read and the gaps between traced
 * reports. Feature reports go out as report id 0 followed by a 64-byte slice. Output reports are
 * padded to the interface's output length, and long feature packets carry their own id. The last
 * test expects every exchange to refuse, without sending or waiting, when its entry is not open.
 */
#include "tests/device/DeviceListFixture.h"

#include <array>
#include <functional>
#include <numeric>

using DeviceTest::FeatureAnswer;
using DeviceTest::ScriptedAnswer;

namespace {

using Packet = std::array<uint8_t, DeviceList::kPacketSize>;

// Places the given bytes at the start of the packet and leaves the rest zero.
Packet PacketOf(std::initializer_list<uint8_t> bytes)
{
    Packet packet {};
    std::copy(bytes.begin(), bytes.end(), packet.begin());
    return packet;
}

// The feature report that carries a packet: report id 0, then p0..p63.
std::vector<uint8_t> FeatureCarrier(std::span<const uint8_t> packet)
{
    // The report is 65 bytes: id 0 followed by 64 packet bytes. A shorter packet, such as the
    // 16-byte record below, leaves the tail zero.
    std::vector<uint8_t> report(65, 0);
    std::copy(packet.begin(), packet.end(), report.begin() + 1);
    return report;
}

// Every gap between consecutive times is at least minimumMs.
void ExpectGaps(const std::vector<uint64_t>& times, uint64_t minimumMs)
{
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], minimumMs) << "between reports " << i - 1 << " and " << i;
}

} // namespace

using DeviceExchange = DeviceListFixture;

TEST_F(DeviceExchange, LongFeatureExchangeSendsAllButTheLastSlice)
{
    struct Case {
        size_t length;
        size_t reports;
    };
    // 704, 1216 and 640 bytes make 11, 19 and 10 slices of 64 bytes. In each case one fewer report
    // is expected, so the last slice is never sent.
    for (const Case& c : { Case { 704, 10 }, Case { 1216, 18 }, Case { 640, 9 } }) {
        SCOPED_TRACE(c.length);
        DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface();
        m_trace.Clear();
        std::vector<uint8_t> buffer(c.length);
        // The bytes count 1, 2, 3 and so on, wrapping past 255, so a slice taken at the wrong
        // offset shows up.
        std::iota(buffer.begin(), buffer.end(), uint8_t { 1 });
        const uint64_t startMs = m_clock.NowMs();

        EXPECT_TRUE(m_list.FeatureExchange(buffer, 0, ReadBack::On));

        const auto sent = keyboard.ReceivedOf(Kind::Feature);
        ASSERT_EQ(sent.size(), c.reports);
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent[i], FeatureCarrier(std::span(buffer).subspan(i * 64, 64))) << "report " << i;
        EXPECT_EQ(keyboard.FetchCount(), 0u) << "slices are not read back";
        const std::vector<uint64_t> times = TimesOf("set-feature");
        // The first slice may go out no sooner than 2 ms after the call starts, and each later
        // slice no sooner than 2 ms after the one before.
        EXPECT_GE(times.front() - startMs, 2u);
        ExpectGaps(times, 2);
        EXPECT_FALSE(m_list.IsBusy());
    }
}

TEST_F(DeviceExchange, FeatureExchangeStatusAnswers)
{
    const std::vector<uint8_t> refused {};
    struct Case {
        const char* name;
        ReadBack readBack;
        std::vector<std::vector<uint8_t>> answers;
        bool succeeds;
        size_t sends;
        size_t fetches;
    };
    // Byte 3 of an answer is the status. 0x01 accepts; 0xFF asks for a repeat, which is allowed
    // once, so a second 0xFF fails after two sends; any other value fails. An empty answer counts
    // as no answer. Without read-back nothing is fetched, so status 2 never matters.
    const Case cases[] = {
        { "accepted", ReadBack::On, { FeatureAnswer({ { 3, 0x01 } }) }, true, 1, 1 },
        { "repeat, then accepted", ReadBack::On, { FeatureAnswer({ { 3, 0xFF } }), FeatureAnswer({ { 3, 0x01 } }) },
            true, 2, 2 },
        { "repeat asked twice", ReadBack::On, { FeatureAnswer({ { 3, 0xFF } }) }, false, 2, 2 },
        { "status 2", ReadBack::On, { FeatureAnswer({ { 3, 0x02 } }) }, false, 1, 1 },
        { "no answer", ReadBack::On, { refused }, false, 1, 1 },
        { "without read-back", ReadBack::Off, { FeatureAnswer({ { 3, 0x02 } }) }, true, 1, 0 },
    };
    // A 16-byte record travels in a full packet, zero beyond its end.
    const std::vector<uint8_t> record { 0x04, 0x13, 0x02, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0xAA, 0x55 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface();
        // The record starts with 0x04, 0x13 behind report id 0, the same bytes as the scripted
        // prefix.
        keyboard.AddAnswer(0, { { 0x00, 0x04, 0x13 }, c.answers });
        m_trace.Clear();

        EXPECT_EQ(m_list.FeatureExchange(record, 0, c.readBack), c.succeeds);

        const auto sent = keyboard.ReceivedOf(Kind::Feature);
        EXPECT_EQ(sent.size(), c.sends);
        for (const auto& report : sent)
            EXPECT_EQ(report, FeatureCarrier(record));
        EXPECT_EQ(keyboard.FetchCount(), c.fetches);
        // Each answer is fetched no sooner than 2 ms after its packet.
        const auto reports = m_trace.Reports();
        for (size_t i = 1; i < reports.size(); ++i)
            if (reports[i].direction == "get-feature") {
                EXPECT_GE(reports[i].ms - reports[i - 1].ms, 2u);
            }
    }
}

TEST_F(DeviceExchange, FeatureStreamMustBeOutWithin100Ms)
{
    struct Case {
        uint32_t keyboardDelayMs; // how long the keyboard takes over each report
        bool succeeds;
        size_t reports;
    };
    const Case cases[] = {
        { 0, true, 8 },
        { 15, false, 6 }, // past 100 ms after the sixth report; the rest is not sent
        { 11, false, 8 }, // all eight out, the last one late
    };
    std::array<uint8_t, DeviceList::kStreamSize> frame {};
    std::iota(frame.begin(), frame.end(), uint8_t { 0 });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyboardDelayMs);
        DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface();
        // duringReport advances the virtual clock while the keyboard handles each report, which
        // simulates a slow device against the 100 ms limit.
        keyboard.duringReport = [&] { m_clock.Advance(uint64_t { c.keyboardDelayMs } * 1000); };
        m_trace.Clear();
        const uint64_t startMs = m_clock.NowMs();

        EXPECT_EQ(m_list.FeatureStream(frame, 0), c.succeeds);

        const auto sent = keyboard.ReceivedOf(Kind::Feature);
        ASSERT_EQ(sent.size(), c.reports);
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent[i], FeatureCarrier(std::span(frame).subspan(i * 64, 64)));
        const std::vector<uint64_t> times = TimesOf("set-feature");
        // The stream waits at least 6 ms before its first report, longer than the 2 ms of
        // FeatureExchange.
        EXPECT_GE(times.front() - startMs, 6u);
        ExpectGaps(times, 2);
    }
}

TEST_F(DeviceExchange, OutputReportIsPaddedToTheInterfaceLength)
{
    const Packet packet = PacketOf({ 0x04, 0x00, 0x03, 0x06, 0x38 });
    for (uint32_t outputLength : { 64u, 65u, 128u }) {
        SCOPED_TRACE(outputLength);
        DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface(outputLength);

        // The packet bytes come first, followed by zeros up to the interface's output report
        // length: 64, 65 or 128 here.
        EXPECT_TRUE(m_list.OutputWrite(packet, 0));

        std::vector<uint8_t> expected(outputLength, 0);
        std::copy(packet.begin(), packet.end(), expected.begin());
        EXPECT_EQ(keyboard.ReceivedOf(Kind::Output), std::vector<std::vector<uint8_t>> { expected });
    }
}

TEST_F(DeviceExchange, OutputExchangeTakesTheNextInputReport)
{
    const Packet query = PacketOf({ 0x04, 0x00, 0x00, 0x1A, 0x06 });
    std::vector<uint8_t> numbered(64, 0);
    numbered[0] = 0x04;
    numbered[8] = 87;
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> answers;
        uint32_t delayMs;
        int result;
        Packet packet;
        uint64_t waitedMs;
    };
    // An answer whose first byte is 0 loses that byte, so three bytes come back as two and the
    // rest of the packet is cleared. Other answers return all 64 bytes. The time-out is 100 ms of
    // virtual time: an answer due at 150 ms is ignored, the call returns 0, and the query stays as
    // it was.
    const Case cases[] = {
        { "numbered report", { numbered }, 0, 64, PacketOf({ 0x04, 0, 0, 0, 0, 0, 0, 0, 87 }), 0 },
        { "report id 0 is dropped", { { 0x00, 0x11, 0x22 } }, 0, 2, PacketOf({ 0x11, 0x22 }), 0 },
        { "late answer within the time-out", { numbered }, 60, 64, PacketOf({ 0x04, 0, 0, 0, 0, 0, 0, 0, 87 }), 60 },
        { "answer after the time-out", { numbered }, 150, 0, query, 100 },
        { "no answer", {}, 0, 0, query, 100 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface();
        keyboard.AddAnswer(0, { { 0x04, 0x00, 0x00, 0x1A }, c.answers, c.delayMs });
        Packet packet = query;
        const uint64_t startMs = m_clock.NowMs();

        EXPECT_EQ(m_list.OutputExchange0(packet), c.result);

        EXPECT_EQ(packet, c.packet);
        EXPECT_EQ(m_clock.NowMs() - startMs, c.waitedMs);
        EXPECT_EQ(keyboard.ReceivedOf(Kind::Output).size(), 1u);
    }

    DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface();
    // A keyboard that refuses reports makes OutputExchange return -1, unlike the time-out above,
    // which returns 0. The packet is left untouched.
    keyboard.refuseReports = true;
    Packet packet = query;
    EXPECT_EQ(m_list.OutputExchange(packet, 0), -1);
    EXPECT_EQ(packet, query);
}

TEST_F(DeviceExchange, FeatureQueryFetchesUntilTheKeyboardIsReady)
{
    const std::vector<uint8_t> notReady = FeatureAnswer({ { 4, 50 } });
    const std::vector<uint8_t> accepted = FeatureAnswer({ { 3, 1 }, { 4, 60 } });
    const std::vector<uint8_t> ready = FeatureAnswer({ { 3, 1 }, { 4, 70 }, { 14, 1 } });
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> answers;
        size_t fetches;
        bool succeeds;
        uint8_t battery; // a4 as the caller finds it
    };
    // In these answers, byte 3 = 1 marks acceptance, byte 14 = 1 marks readiness, and byte 4 is
    // the battery copied into the caller's packet. Fetching repeats up to six times while
    // readiness is missing. After six fetches the last answer still counts as success, with
    // battery 50. An empty answer fails after six fetches and leaves the packet as it was.
    const Case cases[] = {
        { "ready at once", { ready }, 1, true, 70 },
        { "accepted, then ready", { notReady, notReady, accepted, accepted, ready }, 5, true, 70 },
        { "never ready", { notReady }, 6, true, 50 },
        { "no answer", { {} }, 6, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface();
        keyboard.AddAnswer(0, { { 0x00, 0x04, 0xF6 }, c.answers });
        m_trace.Clear();
        Packet packet = PacketOf({ 0x04, 0xF6 });

        EXPECT_EQ(m_list.FeatureQuery(packet), c.succeeds);

        EXPECT_EQ(keyboard.ReceivedOf(Kind::Feature).size(), 1u);
        EXPECT_EQ(keyboard.FetchCount(), c.fetches);
        EXPECT_EQ(packet[4], c.battery);
        if (!c.succeeds) {
            EXPECT_EQ(packet, PacketOf({ 0x04, 0xF6 })) << "a failed query leaves the packet alone";
        }
        const auto reports = m_trace.Reports();
        for (size_t i = 1; i < reports.size(); ++i)
            EXPECT_GE(reports[i].ms - reports[i - 1].ms, 10u) << "fetch " << i;
    }
}

TEST_F(DeviceExchange, FeatureQueryIsRefusedWhileAnExchangeRuns)
{
    DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface();
    keyboard.AddAnswer(0, { { 0x00, 0x04, 0xF6 }, { FeatureAnswer({ { 3, 1 }, { 14, 1 } }) } });
    std::optional<bool> queryDuringExchange;
    // Calls FeatureQuery from inside the exchange's report, while DeviceList is busy. It must
    // return false without sending anything.
    keyboard.duringReport = [&] {
        Packet query = PacketOf({ 0x04, 0xF6 });
        queryDuringExchange = m_list.FeatureQuery(query);
    };
    const std::vector<uint8_t> packet { 0x04, 0x18 };
    EXPECT_TRUE(m_list.FeatureExchange(packet, 0, ReadBack::Off));
    EXPECT_EQ(queryDuringExchange, false);
    EXPECT_EQ(keyboard.ReceivedOf(Kind::Feature).size(), 1u) << "the refused query sent nothing";

    keyboard.duringReport = nullptr;
    Packet query = PacketOf({ 0x04, 0xF6 });
    EXPECT_TRUE(m_list.FeatureQuery(query)) << "the busy flag ends with the exchange";
}

TEST_F(DeviceExchange, LongFeatureReportsCarryTheirOwnReportId)
{
    // Long feature packets go out exactly as given, with their own id 0x02 in byte 0 and no extra
    // id in front.
    DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface(2048);
    std::vector<uint8_t> answer(2048, 0);
    answer[0] = 0x02;
    answer[9] = 0x5A;
    keyboard.AddAnswer(0, { { 0x02, 0x07 }, { answer } });

    std::array<uint8_t, DeviceList::kLongPacketSize> packet {};
    packet[0] = 0x02;
    packet[1] = 0x06;
    packet[8] = 3;
    const uint64_t startMs = m_clock.NowMs();
    EXPECT_TRUE(m_list.LongFeatureWrite(packet, 0));
    EXPECT_EQ(keyboard.ReceivedOf(Kind::Feature),
        std::vector<std::vector<uint8_t>>({ std::vector<uint8_t>(packet.begin(), packet.end()) }));
    EXPECT_GE(TimesOf("set-feature").front() - startMs, 2u);

    packet.fill(0);
    packet[0] = 0x02;
    packet[1] = 0x07;
    // The exchange replaces the whole packet with the keyboard's 2048-byte answer, report id
    // included.
    EXPECT_TRUE(m_list.LongFeatureExchange(packet, 0));
    EXPECT_EQ(std::vector<uint8_t>(packet.begin(), packet.end()), answer);
    ExpectGaps(TimesOf("set-feature"), 2);
}

TEST_F(DeviceExchange, ExchangesWithoutAnOpenEntryDoNothing)
{
    using Exchange = std::function<bool(DeviceList&, int)>;
    const std::vector<uint8_t> shortPacket { 0x04, 0x18 };
    const std::vector<uint8_t> longBuffer(704, 0x11);
    struct Named {
        const char* name;
        Exchange run;
        bool onEntryZeroOnly;
    };
    const Named exchanges[] = {
        { "FeatureExchange", [&](DeviceList& l, int i) { return l.FeatureExchange(shortPacket, i, ReadBack::On); },
            false },
        { "FeatureExchange long", [&](DeviceList& l, int i) { return l.FeatureExchange(longBuffer, i, ReadBack::Off); },
            false },
        { "FeatureQuery",
            [](DeviceList& l, int) {
                Packet p {};
                return l.FeatureQuery(p);
            },
            true },
        { "FeatureStream",
            [](DeviceList& l, int i) {
                std::array<uint8_t, DeviceList::kStreamSize> d {};
                return l.FeatureStream(d, i);
            },
            false },
        { "LongFeatureWrite",
            [](DeviceList& l, int i) {
                std::array<uint8_t, DeviceList::kLongPacketSize> p {};
                return l.LongFeatureWrite(p, i);
            },
            false },
        { "LongFeatureExchange",
            [](DeviceList& l, int i) {
                std::array<uint8_t, DeviceList::kLongPacketSize> p {};
                return l.LongFeatureExchange(p, i);
            },
            false },
        { "OutputWrite",
            [](DeviceList& l, int i) {
                Packet p {};
                return l.OutputWrite(p, i);
            },
            false },
        { "OutputExchange",
            [](DeviceList& l, int i) {
                Packet p {};
                // A refused OutputExchange must return a negative value, so 0 or more counts here
                // as having run.
                return l.OutputExchange(p, i) >= 0;
            },
            false },
        { "OutputExchange0",
            [](DeviceList& l, int) {
                Packet p {};
                return l.OutputExchange0(p) >= 0;
            },
            true },
    };

    DeviceTest::ScriptedKeyboard& keyboard = AttachVendorInterface();
    // Two lists that cannot exchange: one registered but never scanned, and one scanned and then
    // closed.
    DeviceList unscanned;
    unscanned.RegisterKnownDevice({ kVendorId, kProductId, 201, "mi_01" });
    DeviceList closed;
    closed.RegisterKnownDevice({ kVendorId, kProductId, 201, "mi_01" });
    closed.ScanDevices();
    ASSERT_EQ(closed.DeviceCount(), 1u);
    closed.CloseDevices();
    const uint64_t startMs = m_clock.NowMs();
    for (const Named& exchange : exchanges) {
        SCOPED_TRACE(exchange.name);
        EXPECT_FALSE(exchange.run(unscanned, 0));
        EXPECT_FALSE(exchange.run(closed, 0));
        if (!exchange.onEntryZeroOnly) {
            // Indices 1 and -1 must be refused as well. FeatureQuery and OutputExchange0 take no
            // index, so they are skipped here.
            EXPECT_FALSE(exchange.run(m_list, 1));
            EXPECT_FALSE(exchange.run(m_list, -1));
        }
    }
    // None of the refused calls may have reached the keyboard.
    EXPECT_TRUE(keyboard.received.empty());
    EXPECT_EQ(m_clock.NowMs(), startMs) << "nothing waited either";
}
