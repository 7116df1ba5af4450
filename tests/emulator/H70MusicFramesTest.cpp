// The emulated H70 keeps the latest music frames it received for tests to read, and
// no more: a demo shows the Music page for as long as the user likes.
#include "emulator/V5udFirmware.h"

#include <gtest/gtest.h>

using namespace Emulator;

namespace {

// A music report of the 520-byte family whose payload is three bytes of the frame number.
std::vector<uint8_t> MusicReport(size_t number)
{
    std::vector<uint8_t> report(V5udFirmware::kReportSize);
    report[0] = V5udFirmware::kReportId;
    report[1] = V5udFirmware::Music;
    report[4] = 1;
    report[6] = 3;
    for (size_t i = 0; i < 3; ++i)
        report[8 + i] = static_cast<uint8_t>(number >> (8 * i));
    return report;
}

} // namespace

TEST(H70MusicFrames, TheLatestAreKeptInOrder)
{
    constexpr size_t kKept = H70State::kKeptMusicFrames;
    for (const size_t received : { size_t { 1 }, kKept, kKept + 1, 3 * kKept + 7 }) {
        SCOPED_TRACE(received);
        V5udFirmware firmware;
        for (size_t number = 0; number < received; ++number)
            ASSERT_TRUE(firmware.OnSetFeature(MusicReport(number), 1000 + number));
        const size_t kept = std::min(received, kKept);
        ASSERT_EQ(firmware.musicFrames.size(), kept);
        for (size_t i = 0; i < kept; ++i) {
            const size_t number = received - kept + i;
            EXPECT_EQ(firmware.musicFrames[i].timeMs, 1000 + number);
            const std::vector<uint8_t> report = MusicReport(number);
            EXPECT_EQ(firmware.musicFrames[i].bytes, std::vector<uint8_t>(report.begin() + 8, report.begin() + 11));
        }
    }
}
