// The emulated keyboards keep the latest of their traffic for tests to read, and no
// more: a demo shows the Music page, 30 frames a second, for as long as the user likes.
#include "emulator/Qt70Firmware.h"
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

// The QT60E's music frame as the host sends it: a header announcing eight data reports,
// the eight, and the end report; each 65 bytes with report id 0. The first data byte
// carries the frame number.
std::vector<std::vector<uint8_t>> Qt60EMusicReports(uint8_t number)
{
    std::vector<std::vector<uint8_t>> reports;
    std::vector<uint8_t> header(65);
    header[1] = 0x04;
    header[2] = Qt70Firmware::MusicFrame;
    header[9] = 8;
    reports.push_back(header);
    for (int i = 0; i < 8; ++i) {
        std::vector<uint8_t> data(65);
        data[1] = number;
        reports.push_back(data);
    }
    std::vector<uint8_t> end(65);
    end[1] = 0x04;
    end[2] = Qt70Firmware::End;
    reports.push_back(end);
    return reports;
}

} // namespace

TEST(KeptTraffic, TheH70KeepsItsLatestMusicFramesInOrder)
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

TEST(KeptTraffic, TheQt60EKeepsItsLatestFramesTransfersAndReports)
{
    constexpr size_t kKept = Qt70Firmware::kKeptTraffic;
    for (const size_t received : { size_t { 3 }, kKept + 5 }) {
        SCOPED_TRACE(received);
        Qt70Firmware firmware(Qt70Firmware::Model::Qt60E);
        for (size_t number = 0; number < received; ++number)
            for (const std::vector<uint8_t>& report : Qt60EMusicReports(static_cast<uint8_t>(number)))
                ASSERT_TRUE(firmware.OnSetFeature(report));
        const size_t kept = std::min(received, kKept);
        ASSERT_EQ(firmware.musicFrames.size(), kept);
        ASSERT_EQ(firmware.transfers.size(), kept);
        EXPECT_EQ(firmware.reports.size(), std::min(10 * received, kKept));
        EXPECT_EQ(firmware.musicFrames.front().bytes.at(0), static_cast<uint8_t>(received - kept));
        EXPECT_EQ(firmware.musicFrames.back().bytes.at(0), static_cast<uint8_t>(received - 1));
        EXPECT_EQ(firmware.reports.back(), Qt60EMusicReports(0).back()) << "the end report came last";
    }
}
