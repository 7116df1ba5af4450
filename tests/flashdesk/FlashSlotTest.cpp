/*
 * Drives FlashSlot, one flashing run against one emulated boot loader on the virtual HID backend,
 * and checks both what the boot loader ends up holding and the HID traffic HidTrace recorded.
 * RecordingRun stands in for the window: it collects statuses and progress and can stop the run
 * after a set number of StillRunning checks. The fixture puts a virtual clock in scope and keeps
 * the loader's interface names, because the trace is read after the loader has left the bus. Fault
 * injections on BootLoader drive the retry limits and each failure status.
 */
#include "emulator/BootLoader.h"
#include "flashdesk/FlashSlot.h"
#include "platform/core/Clock.h"
#include "platform/hid/BackendSelection.h"
#include "tests/support/HidTrace.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace Flashdesk;
using Emulator::BootLoader;

namespace {

class RecordingRun final : public FlashRunObserver {
public:
    // A negative count always answers true; from 3 the post-decrement answers true three times,
    // then false.
    bool StillRunning() override { return checksLeft < 0 || checksLeft-- > 0; }
    void ShowStatus(FlashStatus status) override { statuses.push_back(status); }
    void ShowProgress(int percent) override { progress.push_back(percent); }

    int checksLeft = -1; // the run is stopped after this many checks; -1 never
    std::vector<FlashStatus> statuses;
    std::vector<int> progress;
};

// A long command: its letter repeated after the report id.
std::vector<uint8_t> Filled(uint8_t letter)
{
    // 2050 bytes: the report id 0x05 followed by 2049 copies of the letter.
    std::vector<uint8_t> report(2050, letter);
    report[0] = 0x05;
    return report;
}

// i * 7 + 0x31 truncated to a byte varies from byte to byte, so a chunk sent at the wrong offset
// changes the content and shows up.
std::vector<uint8_t> Image(size_t length)
{
    std::vector<uint8_t> image(length);
    for (size_t i = 0; i < length; ++i)
        image[i] = static_cast<uint8_t>(i * 7 + 0x31);
    return image;
}

class FlashSlotTest : public ::testing::Test {
protected:
    FlashSlotTest() { Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual); }

    FlashResult Flash(std::span<const uint8_t> image, FlashTarget target = {})
    {
        // An empty dataPath selects the fixture's own boot loader; tests that need other target
        // fields pass the names explicitly.
        if (target.dataPath.empty())
            target = { m_data, m_command };
        return FlashSlot(target, image, m_personal, m_run);
    }

    // The reports the host sent on one of the boot loader's collections.
    std::vector<std::vector<uint8_t>> Sent(const std::string& interfaceName) const
    {
        std::vector<std::vector<uint8_t>> sent;
        // Only set-feature reports, the host-to-device traffic, filtered by the collection's name.
        for (const auto& report : m_trace.Reports("set-feature"))
            if (report.interfaceName == interfaceName)
                sent.push_back(report.bytes);
        return sent;
    }

    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_clockScope { m_clock };
    TestSupport::HidTrace m_trace;
    BootLoader m_loader;
    // The boot loader leaves the bus when it starts the new firmware; its names are
    // kept for reading the trace.
    const std::string m_data = m_loader.DataInterfaceName();
    // These two members are declared after m_loader, so they are initialised after it and can ask
    // it for its names.
    const std::string m_command = m_loader.CommandInterfaceName();
    // Serial number 0x0A0B and orientation index 2, written into the configuration block at the
    // end of a good run.
    Personalisation m_personal { 0x0A0B, 2 };
    RecordingRun m_run;
};

} // namespace

TEST_F(FlashSlotTest, ImageOfFiveThousandBytesGoesAsThreeChunks)
{
    const std::vector<uint8_t> image = Image(5000);
    // 5000 bytes fill two 2048-byte chunks and 904 bytes of a third.
    ASSERT_EQ(Flash(image), FlashResult::Success);

    EXPECT_EQ(m_run.statuses, (std::vector<FlashStatus> { FlashStatus::Opening, FlashStatus::Opened, FlashStatus::Erasing }));
    EXPECT_EQ(m_loader.Flash(0, 5000), image);
    // Three chunks cover 6144 bytes, so the last 1144 are zero padding.
    EXPECT_EQ(m_loader.Flash(5000, 6144 - 5000), std::vector<uint8_t>(1144, 0)) << "the last chunk is padded with zeros";
    const std::array<uint8_t, 8> block { 0xC5, 0x3A, 0x01, 0x7E, 3, 0, 0x0A, 0x0B };
    // Orientation index 2 from m_personal is written as code 3, one more than the index.
    EXPECT_EQ(m_loader.ConfigurationBlock(), block) << "chip bytes kept, orientation code 3, serial 0x0A0B";
    // One programming used of the eight a new chip has.
    EXPECT_EQ(m_loader.RemainingProgrammings(), 7);
    EXPECT_TRUE(m_loader.Started());
    EXPECT_EQ(m_run.progress.back(), 100);

    const auto chunks = Sent(m_data);
    // Four data reports: chunk 0 with its first byte zeroed, chunks 1 and 2, then chunk 0 again
    // with its real first byte.
    ASSERT_EQ(chunks.size(), 4u) << "three chunks, then chunk 0 again";
    EXPECT_EQ(chunks[0][2], 0) << "chunk 0 goes out first with its first byte zeroed";
    EXPECT_EQ(chunks[3][2], image[0]);
    // Image bytes sit at offset 2 of each data report; chunk 2 starts at image offset 4096.
    EXPECT_TRUE(std::equal(image.begin() + 4096, image.end(), chunks[2].begin() + 2));

    const auto commands = Sent(m_command);
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0], Filled(0x45));
    // Read low byte first, 0x00 0x18 is 0x1800, which is 6144, the padded length of the three
    // chunks.
    EXPECT_EQ(std::vector(commands[1].begin(), commands[1].begin() + 6), (std::vector<uint8_t> { 5, 0x57, 0, 0, 0x00, 0x18 }));
    EXPECT_EQ(commands[1].size(), 2050u);
    // The four commands just before the closing two carry the configuration block bytes, the
    // chip's four and then orientation and serial.
    const std::vector<std::vector<uint8_t>> tail(commands.end() - 6, commands.end() - 2);
    EXPECT_EQ(tail, (std::vector<std::vector<uint8_t>> { { 5, 0x65, 0xFF, 0, 0, 0 }, { 5, 0x57, 0x80, 0xFF, 8, 0 },
                        { 5, 0x77, 0xC5, 0x3A, 0x01, 0x7E }, { 5, 0x77, 3, 0, 0x0A, 0x0B } }));
    EXPECT_EQ(commands[commands.size() - 2], Filled(0x55));
    EXPECT_EQ(commands.back()[1], 0x5A);
}

TEST_F(FlashSlotTest, FullImageIsThirtyChunksAndWaitsOutTheErase)
{
    // 61440 bytes are exactly 30 chunks of 2048 with no padding, the largest image the tests use.
    const std::vector<uint8_t> image = Image(61440);
    ASSERT_EQ(Flash(image), FlashResult::Success);
    EXPECT_EQ(m_loader.Flash(0, 61440), image);
    EXPECT_EQ(Sent(m_data).size(), 31u);

    std::vector<TestSupport::HidTrace::Report> commands;
    for (const auto& report : m_trace.Reports("set-feature"))
        if (report.interfaceName == m_command)
            commands.push_back(report);
    ASSERT_GE(commands.size(), 2u);
    // 0x00 0xF0 read low byte first is 0xF000, that is 61440.
    EXPECT_EQ(std::vector(commands[1].bytes.begin(), commands[1].bytes.begin() + 6),
        (std::vector<uint8_t> { 5, 0x57, 0, 0, 0x00, 0xF0 }));
    // The first two commands are the erase and the following write, and the clock must have moved
    // at least 2 s between them.
    EXPECT_GE(commands[1].ms - commands[0].ms, 2000u) << "the boot loader needs 2 s after the erase";
    const int fetches = static_cast<int>(m_trace.Reports("get-feature").size());
    EXPECT_EQ(fetches, 30 + 2) << "30 chunks read back, two answers of the configuration block";
}

TEST_F(FlashSlotTest, UsedUpChipIsRefusedBeforeTheErase)
{
    // A counter of 0xFF means no programming is left, so the run has to stop before any command.
    m_loader.SetProgrammingCounter(0xFF);
    EXPECT_EQ(Flash(Image(100), { m_data, m_command, true, 0 }), FlashResult::Failed);
    EXPECT_EQ(m_run.statuses.back(), FlashStatus::CountExhausted);
    EXPECT_EQ(m_loader.Erases(), 0);
    EXPECT_TRUE(Sent(m_command).empty());
}

TEST_F(FlashSlotTest, WriteIsTriedFiveTimesAndVerifyTenTimes)
{
    struct Case {
        const char* name;
        int refusedWrites;
        int corruptReads;
        FlashResult result;
        FlashStatus lastStatus;
        // A refused attempt sends the command once, so four refusals and one good attempt make 4 +
        // 2.
        int writeCommands; // each good attempt sends the command twice
        int readCommands;
    };
    const std::vector<Case> cases {
        { "fifth write passes", 4, 0, FlashResult::Success, FlashStatus::Erasing, 4 + 2, 1 },
        { "five writes fail", 5, 0, FlashResult::Failed, FlashStatus::WriteFailed, 5, 0 },
        { "tenth read-back passes", 0, 9, FlashResult::Success, FlashStatus::Erasing, 2, 10 },
        { "ten read-backs fail", 0, 10, FlashResult::Failed, FlashStatus::VerifyFailed, 2, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootLoader loader;
        loader.RefuseWriteCommands(c.refusedWrites);
        loader.CorruptReadBacks(c.corruptReads);
        RecordingRun run;
        const std::vector<uint8_t> image = Image(3000);
        EXPECT_EQ(FlashSlot({ loader.DataInterfaceName(), loader.CommandInterfaceName() }, image, m_personal, run), c.result);
        EXPECT_EQ(run.statuses.back(), c.lastStatus);
        EXPECT_EQ(loader.ImageWriteCommands(), c.writeCommands);
        EXPECT_EQ(loader.ImageReadCommands(), c.readCommands);
        // The boot loader is only told to start its firmware after a run succeeds.
        EXPECT_EQ(loader.Started(), c.result == FlashResult::Success);
    }
}

TEST_F(FlashSlotTest, VerifyComparesOnlyTheImageBytesOfTheLastChunk)
{
    // A wrong byte in the padding after the 904 image bytes of the last chunk is
    // no failure; one inside them is.
    m_loader.CorruptReadBacks(1, 5000 + 10);
    ASSERT_EQ(Flash(Image(5000)), FlashResult::Success);
    EXPECT_EQ(m_loader.ImageReadCommands(), 1);

    BootLoader second;
    // Offset 4999 is the last image byte, so one read-back fails and a second one is needed.
    second.CorruptReadBacks(1, 4999);
    RecordingRun run;
    ASSERT_EQ(FlashSlot({ second.DataInterfaceName(), second.CommandInterfaceName() }, Image(5000), m_personal, run),
        FlashResult::Success);
    EXPECT_EQ(second.ImageReadCommands(), 2);
}

TEST_F(FlashSlotTest, ClearedRunningFlagStopsTheRunAtItsNextStep)
{
    // Each StillRunning check is made at a step; the fourth check answers false.
    m_run.checksLeft = 3; // open, opened, count check; stopped before the erase
    EXPECT_EQ(Flash(Image(100)), FlashResult::Stopped);
    EXPECT_EQ(m_run.statuses, (std::vector<FlashStatus> { FlashStatus::Opening, FlashStatus::Opened, FlashStatus::Stopped }));
    // Stopped before the erase, so the chip's programming count is untouched.
    EXPECT_EQ(m_loader.Erases(), 0);
}

TEST_F(FlashSlotTest, FaultsEndTheRunWithTheirStatus)
{
    struct Case {
        const char* name;
        std::function<void(BootLoader&)> fault;
        FlashStatus status;
    };
    const std::vector<Case> cases {
        { "erase refused", [](BootLoader& b) { b.RefuseErase(); }, FlashStatus::EraseFailed },
        { "no answer", [](BootLoader& b) { b.StopAnswering(); }, FlashStatus::VerifyFailed },
        { "unplugged mid-write", [](BootLoader& b) { b.UnplugAfterDataReports(2); }, FlashStatus::WriteFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootLoader loader;
        c.fault(loader);
        RecordingRun run;
        EXPECT_EQ(FlashSlot({ loader.DataInterfaceName(), loader.CommandInterfaceName() }, Image(9000), m_personal, run),
            FlashResult::Failed);
        EXPECT_EQ(run.statuses.back(), c.status);
        EXPECT_FALSE(loader.Started());
        // Byte 6 of the configuration block is where the serial goes; 0xFF shows the block was
        // never written.
        EXPECT_EQ(loader.ConfigurationBlock()[6], 0xFF) << "no serial number was written";
    }

    RecordingRun gone;
    // An interface name no device has: the run fails at opening and sends nothing.
    EXPECT_EQ(FlashSlot({ "hid#vid_0603&pid_1020&mi_00#gone", "" }, Image(10), m_personal, gone), FlashResult::Failed);
    EXPECT_EQ(gone.statuses, (std::vector<FlashStatus> { FlashStatus::Opening, FlashStatus::OpenFailed }));
}

TEST_F(FlashSlotTest, ConfigurationBlockIsNotErasedWhenItCannotBeRead)
{
    // The boot loader answers the image read-back but not the block: erasing the
    // page then would lose the chip's own four bytes.
    struct SilentBlock : FlashRunObserver {
        explicit SilentBlock(BootLoader& loader) : loader(loader) {}
        bool StillRunning() override { return true; }
        void ShowStatus(FlashStatus status) override { statuses.push_back(status); }
        // Progress reaches 100 once per pass over the chunks; the second time is the verify.
        void ShowProgress(int percent) override
        {
            if (percent == 100 && ++completions == 2)
                loader.StopAnswering(); // after the verify's last chunk
        }
        BootLoader& loader;
        int completions = 0;
        std::vector<FlashStatus> statuses;
    } run(m_loader);
    EXPECT_EQ(FlashSlot({ m_data, m_command }, Image(2048), m_personal, run), FlashResult::Failed);
    EXPECT_EQ(run.statuses.back(), FlashStatus::BurnFailed);
    // The chip's four bytes stay and the other four stay at 0xFF, since no block was erased or
    // rewritten.
    const std::array<uint8_t, 8> untouched { 0xC5, 0x3A, 0x01, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF };
    EXPECT_EQ(m_loader.ConfigurationBlock(), untouched);
}
