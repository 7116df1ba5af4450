/*
 * Checks the text trace that ReportTrace writes for the reports a handle exchanges. A virtual
 * clock starting at 1'000'000 µs makes the timestamps predictable, and each expected line carries
 * the time in ms, the direction, the interface name and the bytes in lower-case hex.
 */
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/hid/BackendSelection.h"
#include "platform/hid/ReportTrace.h"
#include "tests/hid/TestKeyboard.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Hid;

TEST(ReportTrace, OneLinePerReportWithClockTimeDirectionNameAndBytes)
{
    UseBackend(BackendKind::Virtual);
    VirtualClock clock(1'000'000);
    ScopedClock useClock(clock);
    TestSupport::TempDir dir;
    const std::string path = dir / "trace.txt";
    ReportTrace::Instance().SetFile(path);

    TestKeyboard keyboard;
    HidDevice handle;
    ASSERT_EQ(handle.Open(keyboard.device.InterfaceName(keyboard.vendor)), HidStatus::Ok);
    const std::string& name = handle.Info().name;

    EXPECT_TRUE(handle.Write(std::vector<uint8_t> { 0x13, 0x07, 0x01 }).IsOk());
    uint8_t buffer[20] = {};
    EXPECT_EQ(handle.Read(buffer, 100).status, HidStatus::NothingRead); // not traced; the clock moves on
    keyboard.device.PushInput(keyboard.vendor, std::vector<uint8_t> { 0x13, 0x87, 0xFF });
    // This read and the lines after it are stamped 1100: 1000 plus the 100 ms the timed-out read
    // advanced the clock.
    EXPECT_TRUE(handle.Read(buffer, 100).IsOk());
    EXPECT_TRUE(handle.SendFeature(std::vector<uint8_t> { 0x06, 0x04, 0x00 }).IsOk());
    uint8_t answer[4] = { 0x06 };
    // answer holds 4 bytes, so the trace shows the id followed by three 0xAB bytes from the
    // keyboard's 520-byte reply.
    EXPECT_TRUE(handle.GetFeature(answer).IsOk());
    keyboard.refuse = true;
    EXPECT_FALSE(handle.Write(std::vector<uint8_t> { 0x13, 0x09 }).IsOk()); // never reached the device
    keyboard.refuse = false;
    // An empty path stops tracing; the refused write above also left no line, as the expected text
    // shows.
    ReportTrace::Instance().SetFile("");
    EXPECT_TRUE(handle.Write(std::vector<uint8_t> { 0x13, 0x0A }).IsOk()); // tracing is off again

    // value_or turns a missing file into a failed comparison instead of reading an empty optional.
    EXPECT_EQ(ReadWholeFile(path).value_or("<missing>"),
        "1000 out " + name + " 13 07 01\n"
        "1100 in " + name + " 13 87 ff\n"
        "1100 set-feature " + name + " 06 04 00\n"
        "1100 get-feature " + name + " 06 ab ab ab\n");
}
