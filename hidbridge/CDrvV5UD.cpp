/*
 * Drives keyboards whose vendor interface has 520-byte feature reports. A write sends each chunk
 * of up to 512 bytes as one feature report behind an eight-byte head from BuildReport. A read
 * sends such a head as a request and then fetches the chunk with GetFeature. SendWithRetries gives
 * each report three tries, and FailTransfer records lastError and drops the handle when the
 * keyboard is gone. m_lastReportUs, stamped by NoteReport, lets writes wait only for what is left
 * of the spacing.
 */
#include "hidbridge/CDrvV5UD.h"

#include "hidbridge/DebugLog.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <array>

namespace {

using Platform::Hid::HidDevice;
using Platform::Hid::HidStatus;

constexpr uint16_t kUsagePage = 0xFF00;
constexpr uint16_t kUsage = 0x01;
constexpr uint32_t kFeatureLength = 520;

// A table read sets ReadFlag on its write command, e.g. 0x83 for the matrix; the password read
// exists only as 0x82.
enum Command : uint8_t {
    PasswordRead = 0x82,
    MatrixWrite = 0x03,
    ConfigWrite = 0x04,
    MacroWrite = 0x05,
    GameWrite = 0x06,
    MusicWrite = 0x08,
    RgbTableWrite = 0x0A,
    ReadFlag = 0x80,
};

// Table writes wait 20 ms and music writes 7 ms; reads always pause 20 ms before and after each
// request.
constexpr uint32_t kTableSpacingMs = 20;
constexpr uint32_t kMusicSpacingMs = 7;
constexpr uint32_t kRetryPauseMs = 50;
constexpr int kAttempts = 3;

} // namespace

CDrvV5UD::~CDrvV5UD() { CDrvV5UD::ClearHandle(); }

void CDrvV5UD::ClearHandle()
{
    DebugLog::Instance().Line("CDrvV5UD::ClearHandle");
    CHidDev::ClearHandle();
    // The spacing stamp is dropped with the handle, so the first write on the next handle sleeps
    // the whole spacing.
    m_lastReportUs.reset();
}

int CDrvV5UD::SetOwnerWindow(void* window)
{
    ownerWindow = window;
    return 1;
}

int CDrvV5UD::OpenHandle()
{
    DebugLog& log = DebugLog::Instance();
    const std::string pattern = SearchPattern();
    log.Line("CDrvV5UD: looking for %s", pattern.c_str());
    // Only interfaces with a 520-byte feature report pass; input and output lengths are ignored.
    auto handle = FindHidDevice(kUsagePage, kUsage, pattern,
        [](uint32_t, uint32_t, uint32_t feature) { return feature == kFeatureLength; });
    // Only whether a handle was found is logged, as 1 or 0.
    log.Line("hDev=0x%x", handle ? 1u : 0u);
    if (!handle)
        return 0;

    // Only the first four bytes decide whether a password is set; once one is set, all six bytes
    // must match.
    const bool checkPassword = std::any_of(m_nPsd.begin(), m_nPsd.begin() + 4, [](uint8_t b) { return b != 0; });
    if (checkPassword) {
        std::array<uint8_t, 6> devicePassword {};
        if (!GetPsd(*handle, devicePassword)) {
            log.Line("Get Psd Failed");
            return 0;
        }
        if (devicePassword != m_nPsd) {
            log.Line("Psd unmatch: nPsd=%x,%x,%x,%x,%x,%x, nDevPsd=%x,%x,%x,%x,%x,%x", m_nPsd[0], m_nPsd[1],
                m_nPsd[2], m_nPsd[3], m_nPsd[4], m_nPsd[5], devicePassword[0], devicePassword[1],
                devicePassword[2], devicePassword[3], devicePassword[4], devicePassword[5]);
            return 0;
        }
    }
    AdoptHandle(std::move(handle));
    return 1;
}

int CDrvV5UD::GetPsd(HidDevice& handle, std::span<uint8_t> password)
{
    // The request names sub-index 1; what the firmware makes of it is its own affair.
    return ReadTransferOn(handle, PasswordRead, 1, password);
}

// On multi-board keyboards the profile takes bits 4-5 and the layer bits 0-3: profile 2, layer 3
// gives 0x20 | 3 = 0x23. BuildReport splits this back into two bytes.
int CDrvV5UD::MatrixSubIndex(int profile, int layer) const
{
    return multiBoard ? (((profile << 4) & 0x30) | (layer & 0x0F)) : layer;
}

int CDrvV5UD::SetMatrix(int profile, int layer, std::span<const uint8_t> matrix)
{
    DebugLog::Instance().Line("CDrvV5UD::SetMatrix nProIndex=%d, nLayer=%d", profile, layer);
    return WriteTransfer(MatrixWrite, MatrixSubIndex(profile, layer), matrix, kTableSpacingMs);
}

int CDrvV5UD::GetMatrix(int profile, int layer, std::span<uint8_t> matrix)
{
    DebugLog::Instance().Line("CDrvV5UD::GetMatrix nProIndex=%d, nLayer=%d", profile, layer);
    return ReadTransfer(ReadFlag | MatrixWrite, MatrixSubIndex(profile, layer), matrix);
}

int CDrvV5UD::WriteMacroData(std::span<const uint8_t> area) { return WriteTransfer(MacroWrite, 0, area, kTableSpacingMs); }

int CDrvV5UD::ReadMacroData(std::span<uint8_t> area) { return ReadTransfer(ReadFlag | MacroWrite, 0, area); }

int CDrvV5UD::SetCfgTable(std::span<const uint8_t> table) { return WriteTransfer(ConfigWrite, 0, table, kTableSpacingMs); }

int CDrvV5UD::GetCfgTable(std::span<uint8_t> table) { return ReadTransfer(ReadFlag | ConfigWrite, 0, table); }

int CDrvV5UD::SetGame(int slot, std::span<const uint8_t> table) { return WriteTransfer(GameWrite, slot, table, kTableSpacingMs); }

int CDrvV5UD::GetGame(int slot, std::span<uint8_t> table) { return ReadTransfer(ReadFlag | GameWrite, slot, table); }

int CDrvV5UD::SetLedRgbTab(std::span<const uint8_t> table) { return WriteTransfer(RgbTableWrite, 0, table, kTableSpacingMs); }

int CDrvV5UD::GetLedRgbTab(std::span<uint8_t> table) { return ReadTransfer(ReadFlag | RgbTableWrite, 0, table); }

int CDrvV5UD::SendMusic(std::span<const uint8_t> frame, int subIndex)
{
    return WriteTransfer(MusicWrite, subIndex, frame, kMusicSpacingMs);
}

namespace {

// The report head: id, command, sub-index, chunk count, chunk index, chunk length.
std::array<uint8_t, CDrvV5UD::kReportSize> BuildReport(
    uint8_t command, int subIndex, bool multiBoard, size_t chunks, size_t index, size_t length)
{
    std::array<uint8_t, CDrvV5UD::kReportSize> report {};
    report[0] = CDrvV5UD::kReportId;
    report[1] = command;
    // 0x23 goes out as layer 3 in byte 2 and profile 2 in byte 3. Single boards put the whole
    // sub-index in byte 2 and leave byte 3 zero.
    if (multiBoard) {
        report[2] = static_cast<uint8_t>(subIndex & 0x0F);
        report[3] = static_cast<uint8_t>((subIndex >> 4) & 0x03);
    } else {
        report[2] = static_cast<uint8_t>(subIndex);
    }
    report[4] = static_cast<uint8_t>(chunks);
    report[5] = static_cast<uint8_t>(index);
    // The chunk length is little-endian: 512 becomes bytes 0x00, 0x02.
    report[6] = static_cast<uint8_t>(length);
    report[7] = static_cast<uint8_t>(length >> 8);
    return report;
}

} // namespace

void CDrvV5UD::NoteReport(const HidDevice& handle)
{
    // Only reports on the kept handle count, so the password read during OpenHandle leaves the
    // stamp unset.
    if (&handle == m_hDev.get())
        m_lastReportUs = Platform::CurrentClock().NowUs();
}

// The spacing is the least gap the keyboard needs between two reports. Counting it from
// the last report rather than sleeping it whole before each chunk gives the keyboard the
// same gaps, while a music frame that comes a timer tick after the last one goes out at
// once instead of holding the caller's thread for the spacing every frame.
void CDrvV5UD::WaitSpacingSinceLastReport(uint32_t spacingMs)
{
    Platform::Clock& clock = Platform::CurrentClock();
    if (!m_lastReportUs) {
        clock.SleepMs(spacingMs);
        return;
    }
    // Example: a last report at 1,000,000 us with 7 ms spacing is due at 1,007,000 us; if the
    // clock is already past that, nothing is slept.
    const uint64_t dueUs = *m_lastReportUs + uint64_t { spacingMs } * 1000;
    if (clock.NowUs() < dueUs)
        clock.SleepUntilUs(dueUs);
}

bool CDrvV5UD::SendWithRetries(HidDevice& handle, std::span<const uint8_t> report)
{
    for (int attempt = 1;; ++attempt) {
        const auto result = handle.SendFeature(report);
        // Every attempt, failed or not, restamps the time.
        NoteReport(handle);
        if (result.IsOk())
            return true;
        if (attempt == kAttempts) {
            FailTransfer(handle, result.status, "CDrvV5UD::AccessData err=%d");
            return false;
        }
        // Failed attempts are 50 ms apart; only the third failure is reported through
        // FailTransfer.
        Platform::WaitAtLeastMs(kRetryPauseMs);
    }
}

void CDrvV5UD::FailTransfer(HidDevice& handle, HidStatus status, const char* message)
{
    // lastError becomes kErrorDeviceNotConnected for an unplugged keyboard and kErrorGenFailure
    // for anything else, and it is the one argument the message format receives.
    lastError = status == HidStatus::NotConnected ? kErrorDeviceNotConnected : kErrorGenFailure;
    DebugLog::Instance().Line(message, lastError);
    if (lastError != kErrorDeviceNotConnected)
        return;
    // The keyboard is gone: drop the handle so that every later call fails early.
    if (&handle == m_hDev.get())
        ClearHandle();
    else
        handle.Close();
}

// Returns 1 when every chunk was sent, or 0 for a missing handle, empty data or a failed report.
// There is no upper size limit, and no reply is awaited.
int CDrvV5UD::WriteTransfer(uint8_t command, int subIndex, std::span<const uint8_t> data, uint32_t spacingMs)
{
    lastError = 0;
    DebugLog& log = DebugLog::Instance();
    if (!m_hDev || data.empty()) {
        log.Line("CDrvV5UD::AccessData Param err");
        return 0;
    }
    // Example: 1030 bytes make (1030 + 511) / 512 = 3 chunks of 512, 512 and 6 bytes.
    const size_t chunks = (data.size() + kChunkSize - 1) / kChunkSize;
    for (size_t index = 0; index < chunks; ++index) {
        WaitSpacingSinceLastReport(spacingMs);
        const size_t offset = index * kChunkSize;
        const size_t length = std::min(kChunkSize, data.size() - offset);
        auto report = BuildReport(command, subIndex, multiBoard, chunks, index, length);
        // The payload follows the eight-byte head; the rest of the 520-byte report stays zero.
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), length, report.begin() + 8);
        log.Dump("AccessData: ", std::span(report).first(8), 10);
        if (!SendWithRetries(*m_hDev, report))
            return 0;
    }
    return 1;
}

int CDrvV5UD::ReadTransfer(uint8_t command, int subIndex, std::span<uint8_t> destination)
{
    if (!m_hDev) {
        lastError = 0;
        DebugLog::Instance().Line("CDrvV5UD::AccessData Param err");
        return 0;
    }
    return ReadTransferOn(*m_hDev, command, subIndex, destination);
}

// Reads chunk by chunk: a request head naming the chunk's index and length, a 20 ms pause, then
// GetFeature of the answer, whose bytes from offset 8 are copied to destination. Returns 1 when
// all chunks arrived; after a failure, destination keeps the chunks already read.
int CDrvV5UD::ReadTransferOn(HidDevice& handle, uint8_t command, int subIndex, std::span<uint8_t> destination)
{
    lastError = 0;
    DebugLog& log = DebugLog::Instance();
    if (!handle.IsOpen() || destination.empty()) {
        log.Line("CDrvV5UD::AccessData Param err");
        return 0;
    }
    const size_t chunks = (destination.size() + kChunkSize - 1) / kChunkSize;
    for (size_t index = 0; index < chunks; ++index) {
        Platform::WaitAtLeastMs(kTableSpacingMs);
        const size_t offset = index * kChunkSize;
        const size_t length = std::min(kChunkSize, destination.size() - offset);
        const auto request = BuildReport(command, subIndex, multiBoard, chunks, index, length);
        log.Dump("AccessData: ", std::span(request).first(8), 10);
        if (!SendWithRetries(handle, request))
            return 0;
        Platform::WaitAtLeastMs(kTableSpacingMs);

        std::array<uint8_t, kReportSize> answer {};
        // Byte 0 names the feature report to fetch.
        answer[0] = kReportId;
        const auto result = handle.GetFeature(answer);
        NoteReport(handle);
        // An answer too short to hold the chunk is as useless as none at all.
        if (!result.IsOk() || result.length < 8 + length) {
            // A short answer is reported as Failed, so it sets kErrorGenFailure and the handle is
            // kept.
            FailTransfer(handle, result.IsOk() ? HidStatus::Failed : result.status, "CDrvV5UD::AccessData read err=%d");
            return 0;
        }
        std::copy_n(answer.begin() + 8, length, destination.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return 1;
}
