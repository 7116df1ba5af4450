/*
 * Emulates the H70's side of the 520-byte feature-report table protocol. Each set-feature report
 * does one of three things: it stores a music frame, it writes a payload chunk into a table, or,
 * for a read command, it prepares the matching chunk in an answer buffer that the next get-feature
 * returns. Every answer starts with the request's eight header bytes. Faults requested by a test
 * refuse sets or spoil answers until their counters run out. VendorInterface wires both handlers
 * into a virtual interface.
 */
#include "emulator/V5udFirmware.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace Emulator {
namespace {

constexpr size_t kHeaderSize = 8;

// The sub-index travels as bits 0-3 in byte 2 and bits 4-5 in byte 3 when the host
// addresses several profiles, or whole in byte 2 when it does not; both read the same.
int SubIndexOf(std::span<const uint8_t> report) { return report[2] | (report[3] << 4); }

} // namespace

std::span<uint8_t> V5udFirmware::TableFor(uint8_t command, int subIndex)
{
    switch (command) {
    case Matrix: {
        // Sub-index 0x21 (byte 2 = 1, byte 3 = 2) addresses profile 2, layer 1; a profile or layer
        // past the H70's counts yields no table.
        const int profile = subIndex >> 4, layer = subIndex & 0x0F;
        if (profile >= kProfiles || layer >= kLayers)
            return {};
        return MatrixOf(profile, layer);
    }
    case Config:
        return config;
    case MacroArea:
        return macroArea;
    case ColourTable:
        // Custom slots are indexed from zero, so a sub-index equal to kCustomSlots is already out
        // of range.
        if (subIndex >= kCustomSlots)
            return {};
        return colourTables[static_cast<size_t>(subIndex)];
    case ModeColours:
        return modeColours;
    default:
        return {};
    }
}

bool V5udFirmware::OnSetFeature(std::span<const uint8_t> report, uint64_t nowMs)
{
    // A refused set leaves the previous answer untouched.
    if (faults.refuseSets > 0) {
        --faults.refuseSets;
        return false;
    }
    if (report.size() != kReportSize || report[0] != kReportId) {
        ++malformedReports;
        return false;
    }
    const uint8_t command = report[1];
    const size_t chunkIndex = report[5];
    // The little-endian length in bytes 6-7 is capped at one chunk, so the payload never runs past
    // the 520-byte report.
    const size_t length = std::min<size_t>(report[6] | report[7] << 8, kChunkSize);
    const std::span<const uint8_t> payload = report.subspan(kHeaderSize, length);

    // Music frames are recorded and get no answer; the answer buffer keeps whatever an earlier
    // command left there.
    if (command == Music) {
        KeepMusicFrame(nowMs, payload);
        return true;
    }

    const bool isRead = command & ReadFlag;
    // The answer is rebuilt for every other command, so a get-feature describes the latest such
    // set-feature, zero-filled past what was copied.
    m_answer.fill(0);
    std::copy_n(report.begin(), kHeaderSize, m_answer.begin());

    if (command == (ReadFlag | Password)) {
        std::copy(password.begin(), password.end(), m_answer.begin() + kHeaderSize);
        return true;
    }
    const std::span<uint8_t> table = TableFor(command & ~ReadFlag, SubIndexOf(report));
    // Chunk 1 of a 600-byte table starts at offset 512 and moves at most 88 bytes, however long
    // the header says the payload is.
    const size_t offset = chunkIndex * kChunkSize;
    if (table.empty() || offset >= table.size()) {
        ++malformedReports;
        return true; // the keyboard acknowledges at USB level and ignores it
    }
    const size_t count = std::min(length, table.size() - offset);
    if (isRead)
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(offset), count, m_answer.begin() + kHeaderSize);
    else
        std::copy_n(payload.begin(), count, table.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

size_t V5udFirmware::OnGetFeature(std::span<uint8_t> report)
{
    std::fill(report.begin(), report.end(), 0);
    if (faults.garbageAnswers > 0) {
        --faults.garbageAnswers;
        for (size_t i = 0; i < report.size(); ++i)
            report[i] = static_cast<uint8_t>(i * 37 + 11);
        return report.size();
    }
    const size_t size = faults.shortAnswers > 0 ? kHeaderSize : kReportSize;
    if (faults.shortAnswers > 0)
        --faults.shortAnswers;
    const size_t count = std::min(size, report.size());
    std::copy_n(m_answer.begin(), count, report.begin());
    return count;
}

Platform::Hid::VirtualInterface V5udFirmware::VendorInterface(int interfaceNumber)
{
    Platform::Hid::VirtualInterface vendor;
    vendor.interfaceNumber = interfaceNumber;
    vendor.usagePage = 0xFF00;
    vendor.usage = 0x01;
    vendor.featureReportLength = kReportSize;
    vendor.onSetFeature = [this](std::span<const uint8_t> report) {
        return OnSetFeature(report, Platform::CurrentClock().NowMs());
    };
    vendor.onGetFeature = [this](uint8_t reportId) -> std::optional<std::vector<uint8_t>> {
        if (reportId != kReportId)
            return std::nullopt;
        std::vector<uint8_t> answer(kReportSize);
        answer.resize(OnGetFeature(answer));
        return answer;
    };
    return vendor;
}

} // namespace Emulator
