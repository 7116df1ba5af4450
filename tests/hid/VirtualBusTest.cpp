/*
 * Exercises the virtual HID back end through Enumerate and HidDevice against a TestKeyboard. The
 * VirtualBus fixture installs a virtual clock, so time-outs move time at once and by exact amounts
 * that tests check in microseconds. VirtualBusOnRealClock keeps the monotonic clock and uses a
 * second thread to show that bus changes end a blocked read. The tests cover names, capabilities,
 * report paths, errors, input queues per handle, unplugging, and devices that change while
 * handling a request.
 */
#include "platform/core/Clock.h"
#include "platform/hid/BackendSelection.h"
#include "platform/hid/Enumerate.h"
#include "platform/hid/HidDevice.h"
#include "tests/hid/TestKeyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using namespace Platform;
using namespace Platform::Hid;
using testing::MatchesRegex;

namespace {

// Members are built in order: the clock, then the ScopedClock that makes it current, then the
// keyboard, so the device is plugged while the virtual clock is in place.
class VirtualBus : public testing::Test {
protected:
    void SetUp() override { UseBackend(BackendKind::Virtual); }

    VirtualClock m_clock;
    ScopedClock m_useClock { m_clock };
    TestKeyboard m_keyboard;
};

// Returns by value; a failed open is reported, but the test goes on with a closed handle because
// EXPECT does not stop it.
HidDevice OpenVendor(const TestKeyboard& keyboard)
{
    HidDevice handle;
    EXPECT_EQ(handle.Open(keyboard.device.InterfaceName(keyboard.vendor)), HidStatus::Ok) << handle.LastError();
    return handle;
}

const std::vector<Request> kAllRequests { Request::Write, Request::Read, Request::SendFeature, Request::GetFeature };

} // namespace

TEST_F(VirtualBus, EnumerationListsEachPluggedInterfaceWithItsCapabilities)
{
    const std::vector<InterfaceInfo> interfaces = Enumerate();
    ASSERT_EQ(interfaces.size(), 2u);
    // The names carry vendor, product and interface number, then an instance number after vhid
    // that changes with each plug.
    EXPECT_THAT(interfaces[0].name, MatchesRegex("hid#vid_258a&pid_010c&mi_00#vhid[0-9]+"));
    EXPECT_THAT(interfaces[1].name, MatchesRegex("hid#vid_258a&pid_010c&mi_01#vhid[0-9]+"));
    const InterfaceInfo& vendor = interfaces[1];
    EXPECT_EQ(vendor.vendorId, 0x258A);
    EXPECT_EQ(vendor.productId, 0x010C);
    EXPECT_EQ(vendor.release, 0x0105);
    EXPECT_EQ(vendor.interfaceNumber, 1);
    EXPECT_EQ(vendor.usagePage, 0xFF00);
    EXPECT_EQ(vendor.usage, 0x01);
    EXPECT_EQ(vendor.inputReportLength, 20u);
    EXPECT_EQ(vendor.outputReportLength, 20u);
    EXPECT_EQ(vendor.featureReportLength, 520u);
    EXPECT_EQ(vendor.manufacturer, "Vantor");
    EXPECT_EQ(vendor.product, "HOLM H70");

    m_keyboard.device.Unplug();
    EXPECT_TRUE(Enumerate().empty());
    // An unplugged interface has no name.
    EXPECT_EQ(m_keyboard.device.InterfaceName(m_keyboard.vendor), "");

    // A new plug is a new device instance with new names, as a real re-plug gives.
    m_keyboard.device.Plug();
    const std::vector<InterfaceInfo> again = Enumerate();
    ASSERT_EQ(again.size(), 2u);
    // Only the names change; the count of interfaces stays at two.
    EXPECT_NE(again[1].name, vendor.name);
}

TEST_F(VirtualBus, OpenTakesTheNameWithoutRegardToCase)
{
    const std::string name = m_keyboard.device.InterfaceName(m_keyboard.vendor);
    std::string upper = name;
    // Casting through unsigned char keeps toupper defined for every byte value.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    HidDevice handle;
    ASSERT_EQ(handle.Open(upper), HidStatus::Ok) << handle.LastError();
    EXPECT_TRUE(handle.IsOpen());
    EXPECT_EQ(handle.Info().name, name);
    EXPECT_EQ(handle.Info().featureReportLength, 520u);

    // An instance number that no plug produced gives NotConnected, and the attempt also closes the
    // handle that was open.
    EXPECT_EQ(handle.Open("hid#vid_258a&pid_010c&mi_01#vhid999999"), HidStatus::NotConnected);
    EXPECT_FALSE(handle.IsOpen()) << "a failed open leaves the handle closed";
    EXPECT_THAT(handle.LastError(), testing::HasSubstr("vhid999999"));
}

TEST_F(VirtualBus, ReportsReachTheDeviceAndAnswersComeBack)
{
    HidDevice handle = OpenVendor(m_keyboard);

    std::vector<uint8_t> output(20, 0);
    output[0] = 0x13;
    output[1] = 0x07;
    HidResult result = handle.Write(output);
    EXPECT_EQ(result.status, HidStatus::Ok);
    // length counts the whole report as sent, id byte included.
    EXPECT_EQ(result.length, 20u);
    ASSERT_EQ(m_keyboard.outputs.size(), 1u);
    EXPECT_EQ(m_keyboard.outputs[0], output);

    std::vector<uint8_t> feature(520, 0);
    feature[0] = 0x06;
    feature[1] = 0x04;
    result = handle.SendFeature(feature);
    EXPECT_EQ(result.status, HidStatus::Ok);
    EXPECT_EQ(result.length, 520u);
    ASSERT_EQ(m_keyboard.featuresSet.size(), 1u);
    EXPECT_EQ(m_keyboard.featuresSet[0], feature);

    std::vector<uint8_t> answer(520, 0);
    answer[0] = 0x06;
    result = handle.GetFeature(answer);
    EXPECT_EQ(result.status, HidStatus::Ok);
    EXPECT_EQ(result.length, 520u);
    EXPECT_EQ(m_keyboard.featuresAsked, std::vector<uint8_t> { 0x06 });
    EXPECT_EQ(answer[0], 0x06);
    EXPECT_EQ(answer[519], 0xAB);

    // A shorter buffer takes what fits.
    std::vector<uint8_t> shortAnswer { 0x06, 0, 0, 0 };
    result = handle.GetFeature(shortAnswer);
    EXPECT_EQ(result.length, 4u);
    // The id byte stays as given and the other three bytes come from the 0xAB reply.
    EXPECT_EQ(shortAnswer, (std::vector<uint8_t> { 0x06, 0xAB, 0xAB, 0xAB }));
}

TEST_F(VirtualBus, RefusedAndUnsupportedRequestsFailWithAReason)
{
    HidDevice vendor = OpenVendor(m_keyboard);
    HidDevice keyboard;
    ASSERT_EQ(keyboard.Open(m_keyboard.device.InterfaceName(m_keyboard.keyboard)), HidStatus::Ok);
    m_keyboard.refuse = true;
    // Read is left out: the vendor handlers have no way to refuse it, and the boot keyboard
    // interface has input reports.
    for (Request request : { Request::Write, Request::SendFeature, Request::GetFeature }) {
        SCOPED_TRACE(RequestName(request));
        EXPECT_EQ(Perform(vendor, request).status, HidStatus::Failed);
        EXPECT_THAT(vendor.LastError(), testing::HasSubstr("refused"));
        EXPECT_EQ(Perform(keyboard, request).status, HidStatus::Failed);
        // The boot keyboard interface has no handlers, so each of these requests fails for lack of
        // one, whatever refuse says.
        EXPECT_THAT(keyboard.LastError(), testing::HasSubstr("has no"));
    }
    // The error text belongs to the last call only.
    EXPECT_EQ(Perform(vendor, Request::Read).status, HidStatus::NothingRead);
    // NothingRead is not an error, so the call clears the text left by the refused GetFeature.
    EXPECT_EQ(vendor.LastError(), "");

    HidDevice closed;
    EXPECT_EQ(Perform(closed, Request::Write).status, HidStatus::Failed);
    EXPECT_THAT(closed.LastError(), testing::HasSubstr("not open"));
    EXPECT_EQ(vendor.Write({}).status, HidStatus::Failed);
}

TEST_F(VirtualBus, EveryOpenHandleReadsEveryInputReportInOrder)
{
    HidDevice first = OpenVendor(m_keyboard);
    HidDevice second = OpenVendor(m_keyboard);
    // Each open handle is counted and gets its own copy of every input report pushed afterwards.
    EXPECT_EQ(m_keyboard.device.OpenHandleCount(m_keyboard.vendor), 2u);

    const std::vector<uint8_t> one { 0x13, 0x81, 0x01 };
    const std::vector<uint8_t> two { 0x13, 0x81, 0x02 };
    ASSERT_TRUE(m_keyboard.device.PushInput(m_keyboard.vendor, one));
    ASSERT_TRUE(m_keyboard.device.PushInput(m_keyboard.vendor, two));
    for (HidDevice* handle : { &first, &second }) {
        for (const auto& expected : { one, two }) {
            std::vector<uint8_t> buffer(20, 0);
            // A zero time-out returns at once; both reports are already queued.
            const HidResult result = handle->Read(buffer, 0);
            ASSERT_EQ(result.status, HidStatus::Ok);
            // Trimmed to the reported length before comparing with the pushed bytes.
            buffer.resize(result.length);
            EXPECT_EQ(buffer, expected);
        }
    }
    // A report longer than the buffer is cut to it.
    ASSERT_TRUE(m_keyboard.device.PushInput(m_keyboard.vendor, two));
    uint8_t small[2] = {};
    // Only 2 of the report's 3 bytes fit.
    EXPECT_EQ(first.Read(small, 0).length, 2u);

    first.Close();
    second.Close();
    EXPECT_EQ(m_keyboard.device.OpenHandleCount(m_keyboard.vendor), 0u);
    EXPECT_FALSE(m_keyboard.device.PushInput(m_keyboard.vendor, one)) << "nobody reads: the report is lost";
}

TEST_F(VirtualBus, ReadTimeOutAdvancesTheVirtualClockByTheTimeOut)
{
    HidDevice handle = OpenVendor(m_keyboard);
    std::vector<uint8_t> buffer(20);
    for (uint32_t timeoutMs : { 0u, 100u, 1000u, 2000u }) {
        const uint64_t before = m_clock.NowUs();
        EXPECT_EQ(handle.Read(buffer, timeoutMs).status, HidStatus::NothingRead) << timeoutMs;
        // The clock jumps by the whole time-out, e.g. 2000 ms adds 2'000'000 µs, and a 0 time-out
        // leaves it where it was.
        EXPECT_EQ(m_clock.NowUs() - before, uint64_t { timeoutMs } * 1000) << timeoutMs;
    }
    // The timed-out read left nothing behind: the next report is read once.
    ASSERT_TRUE(m_keyboard.device.PushInput(m_keyboard.vendor, std::vector<uint8_t> { 0x13, 0x01 }));
    EXPECT_EQ(handle.Read(buffer, 100).status, HidStatus::Ok);
    EXPECT_EQ(handle.Read(buffer, 100).status, HidStatus::NothingRead);
}

TEST_F(VirtualBus, LateReplyIsReadWhenItComesWithinTheTimeOut)
{
    HidDevice handle = OpenVendor(m_keyboard);
    std::vector<uint8_t> buffer(20);
    const uint64_t start = m_clock.NowUs();

    // PushInputAt makes the report readable only once the clock reaches the given time.
    ASSERT_TRUE(m_keyboard.device.PushInputAt(m_keyboard.vendor, std::vector<uint8_t> { 0x13, 0x01 }, start + 30'000));
    EXPECT_EQ(handle.Read(buffer, 100).status, HidStatus::Ok);
    EXPECT_EQ(m_clock.NowUs(), start + 30'000) << "the read waits only until the reply is there";

    ASSERT_TRUE(m_keyboard.device.PushInputAt(m_keyboard.vendor, std::vector<uint8_t> { 0x13, 0x02 }, start + 180'000));
    EXPECT_EQ(handle.Read(buffer, 100).status, HidStatus::NothingRead);
    // The reply due at 180'000 lies past 30'000 + 100 ms = 130'000, so the read times out there
    // and the next read waits the remaining 50 ms.
    EXPECT_EQ(m_clock.NowUs(), start + 130'000);
    EXPECT_EQ(handle.Read(buffer, 100).status, HidStatus::Ok);
    EXPECT_EQ(buffer[1], 0x02);
    EXPECT_EQ(m_clock.NowUs(), start + 180'000);

    // Reports come out in the order they become readable.
    const uint64_t now = m_clock.NowUs();
    ASSERT_TRUE(m_keyboard.device.PushInputAt(m_keyboard.vendor, std::vector<uint8_t> { 0x13, 0x0A }, now + 50'000));
    ASSERT_TRUE(m_keyboard.device.PushInput(m_keyboard.vendor, std::vector<uint8_t> { 0x13, 0x0B }));
    // 0x0B, pushed second but readable now, comes before 0x0A, which is due 50 ms later.
    ASSERT_EQ(handle.Read(buffer, 100).status, HidStatus::Ok);
    EXPECT_EQ(buffer[1], 0x0B);
    ASSERT_EQ(handle.Read(buffer, 100).status, HidStatus::Ok);
    EXPECT_EQ(buffer[1], 0x0A);
}

TEST_F(VirtualBus, UnplugFailsEveryRequestOnHandlesOpenedBefore)
{
    HidDevice handle = OpenVendor(m_keyboard);
    ASSERT_TRUE(m_keyboard.device.PushInput(m_keyboard.vendor, std::vector<uint8_t> { 0x13, 0x01 }));
    m_keyboard.device.Unplug();
    m_keyboard.device.Plug(); // even a new plug does not bring old handles back
    // Even Read, with a report queued before the unplug, gives NotConnected.
    for (Request request : kAllRequests) {
        SCOPED_TRACE(RequestName(request));
        const uint64_t before = m_clock.NowUs();
        EXPECT_EQ(Perform(handle, request).status, HidStatus::NotConnected);
        EXPECT_THAT(handle.LastError(), testing::HasSubstr("not connected"));
        EXPECT_EQ(m_clock.NowUs(), before) << "nothing waits on a device that is gone";
    }
    // The write never reached the vendor handler.
    EXPECT_TRUE(m_keyboard.outputs.empty());
    // A handle opened after the new plug works normally.
    HidDevice fresh = OpenVendor(m_keyboard);
    EXPECT_EQ(Perform(fresh, Request::Write).status, HidStatus::Ok);
}

TEST_F(VirtualBus, DeviceMayUnplugItselfWhileHandlingARequest)
{
    struct Case {
        Request request;
        bool refuse;
        HidStatus expected;
    };
    // An accepted report was delivered; a refusal or a fetch from a device that left
    // meanwhile is a missing device.
    const Case cases[] { { Request::Write, false, HidStatus::Ok }, { Request::SendFeature, false, HidStatus::Ok },
        { Request::Write, true, HidStatus::NotConnected }, { Request::SendFeature, true, HidStatus::NotConnected },
        { Request::GetFeature, false, HidStatus::NotConnected } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RequestName(c.request)) + (c.refuse ? ", refused" : ""));
        // Each case plugs again, since the case before it left the device unplugged.
        m_keyboard.device.Plug();
        HidDevice handle = OpenVendor(m_keyboard);
        m_keyboard.refuse = c.refuse;
        // The handler unplugs the device from inside the request, so the result is decided after
        // the device has left.
        m_keyboard.duringRequest = [&] { m_keyboard.device.Unplug(); };
        EXPECT_EQ(Perform(handle, c.request).status, c.expected);
        m_keyboard.duringRequest = nullptr;
        EXPECT_FALSE(m_keyboard.device.IsPlugged());
        EXPECT_EQ(Perform(handle, Request::Write).status, HidStatus::NotConnected);
    }
}

TEST_F(VirtualBus, DeviceMayRestartAsAnotherDeviceFromItsHandler)
{
    VirtualDevice bootLoader({ 0x0603, 0x1020, 0x0100, "", "" });
    bootLoader.AddInterface({ .interfaceNumber = 0, .collection = 1, .usagePage = 0xFF00, .usage = 0x01,
        .featureReportLength = 2050 });
    bootLoader.AddInterface({ .interfaceNumber = 0, .collection = 2, .usagePage = 0xFF00, .usage = 0x01,
        .featureReportLength = 6 });
    // The handler replaces the keyboard with the boot loader in the middle of SendFeature; the
    // report was accepted, so the send still gives Ok.
    m_keyboard.duringRequest = [&] {
        m_keyboard.device.Unplug();
        bootLoader.Plug();
    };
    HidDevice handle = OpenVendor(m_keyboard);
    EXPECT_EQ(Perform(handle, Request::SendFeature).status, HidStatus::Ok);

    const std::vector<InterfaceInfo> interfaces = Enumerate();
    // Only the boot loader's two collections remain after the keyboard left.
    ASSERT_EQ(interfaces.size(), 2u);
    // Two collections on interface 0 are told apart by &col01 and &col02 in their names.
    EXPECT_THAT(interfaces[0].name, MatchesRegex("hid#vid_0603&pid_1020&mi_00&col01#vhid[0-9]+"));
    EXPECT_THAT(interfaces[1].name, MatchesRegex("hid#vid_0603&pid_1020&mi_00&col02#vhid[0-9]+"));
    EXPECT_EQ(interfaces[1].featureReportLength, 6u);
}

// On the monotonic clock a read really waits, and whatever changes on the bus ends
// the wait at once.
class VirtualBusOnRealClock : public testing::Test {
protected:
    void SetUp() override { UseBackend(BackendKind::Virtual); }

    // Runs change on another thread a little after a read with a long time-out
    // started, and returns how the read ended and how long it took.
    std::pair<HidStatus, uint64_t> ReadWhile(std::function<void()> change)
    {
        HidDevice handle = OpenVendor(m_keyboard);
        // Taken before the other thread starts, so that its 50 ms lie inside the measured span.
        const uint64_t start = CurrentClock().NowMs();
        std::thread other([&] {
            // This 50 ms wait is the lower bound that UnplugEndsAWaitingRead checks.
            WaitAtLeastMs(50);
            change();
        });
        std::vector<uint8_t> buffer(20);
        // The 10 s time-out is twice the tests' 5 s bound, so a read that ends in time was ended
        // by the change.
        const HidStatus status = handle.Read(buffer, 10'000).status;
        const uint64_t tookMs = CurrentClock().NowMs() - start;
        // Joined before returning because the thread holds change by reference.
        other.join();
        return { status, tookMs };
    }

    TestKeyboard m_keyboard;
};

TEST_F(VirtualBusOnRealClock, UnplugEndsAWaitingRead)
{
    const auto [status, tookMs] = ReadWhile([&] { m_keyboard.device.Unplug(); });
    EXPECT_EQ(status, HidStatus::NotConnected);
    // At least the other thread's 50 ms, and far less than the 10 s time-out.
    EXPECT_GE(tookMs, 50u);
    EXPECT_LT(tookMs, 5'000u);
}

TEST_F(VirtualBusOnRealClock, ReportPushedByAnotherThreadEndsAWaitingRead)
{
    const auto [status, tookMs] = ReadWhile(
        [&] { m_keyboard.device.PushInput(m_keyboard.vendor, std::vector<uint8_t> { 0x13, 0x01 }); });
    EXPECT_EQ(status, HidStatus::Ok);
    // Only an upper bound: the push must end the wait well before the time-out.
    EXPECT_LT(tookMs, 5'000u);
}

TEST_F(VirtualBusOnRealClock, ReadWaitsForItsTimeOut)
{
    HidDevice handle = OpenVendor(m_keyboard);
    std::vector<uint8_t> buffer(20);
    const uint64_t start = CurrentClock().NowUs();
    EXPECT_EQ(handle.Read(buffer, 30).status, HidStatus::NothingRead);
    // 30 ms is 30'000 µs, so elapsed time must reach at least that.
    EXPECT_GE(CurrentClock().NowUs() - start, 30'000u);
}
