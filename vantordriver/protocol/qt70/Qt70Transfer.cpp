/*
 * Drives one framed upload to a QT70-family keyboard. The frame helpers fill in the header kind,
 * p2 and report count. SendQt70Transfer then sends begin, header, the data, end and, if set,
 * commit, in that order.
 */
#include "vantordriver/protocol/qt70/Qt70Transfer.h"

#include "vantordriver/device/DeviceList.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t kFrame = 0x04;
constexpr uint8_t kEnd = 0x02;
constexpr uint8_t kCommit = 0xF0;
constexpr uint8_t kMacroBegin = 0x19;
constexpr uint32_t kMacroAreaPauseMs = 30;
constexpr uint8_t kCustomSlotBase = 0x80;

// Zero-fills a kPacketSize packet, puts the leading bytes at its start and exchanges it with
// read-back.
bool SendPacket(DeviceList& devices, int index, std::initializer_list<uint8_t> leading)
{
    std::array<uint8_t, DeviceList::kPacketSize> packet {};
    std::ranges::copy(leading, packet.begin());
    return devices.FeatureExchange(packet, index, ReadBack::On);
}

} // namespace

Qt70TransferFrame Qt70KeyTableFrame(uint8_t headerKind, uint8_t reportCount)
{
    // Keeps the default begin 0x18, no pause and commit on.
    return { .kind = Qt70Kind::kKeyTable, .p2 = headerKind, .reportCount = reportCount };
}

Qt70TransferFrame Qt70MacroAreaFrame(uint8_t reportCount)
{
    return { .begin = kMacroBegin, .kind = Qt70Kind::kMacroArea, .reportCount = reportCount,
        .pauseAroundDataMs = kMacroAreaPauseMs, .commit = false };
}

Qt70TransferFrame Qt70LightConfigFrame(uint8_t profile, uint8_t reportCount)
{
    return { .kind = Qt70Kind::kLightConfig, .p2 = profile, .reportCount = reportCount };
}

Qt70TransferFrame Qt70CustomSlotFrame(int slot, uint8_t reportCount)
{
    // For example, slot 3 gives p2 0x83.
    return { .kind = Qt70Kind::kCustomSlot, .p2 = static_cast<uint8_t>(kCustomSlotBase + slot),
        .reportCount = reportCount };
}

bool SendQt70Transfer(DeviceList& devices, int index, const Qt70TransferFrame& frame, std::span<const uint8_t> data)
{
    bool allSent = SendPacket(devices, index, { kFrame, frame.begin });
    // The header has the kind at byte 1, p2 at 2 and the report count at 8.
    allSent &= SendPacket(devices, index, { kFrame, frame.kind, frame.p2, 0, 0, 0, 0, 0, frame.reportCount });
    // Only Qt70MacroAreaFrame sets a pause; the other frames leave it at 0.
    Platform::WaitAtLeastMs(frame.pauseAroundDataMs);
    // The data span goes whole to the exchange, so its length decides how many reports are sent.
    allSent &= devices.FeatureExchange(data, index, ReadBack::Off);
    Platform::WaitAtLeastMs(frame.pauseAroundDataMs);
    // The failures are combined with &=, so end and commit are still sent after an earlier
    // failure.
    allSent &= SendPacket(devices, index, { kFrame, kEnd });
    if (frame.commit)
        allSent &= SendPacket(devices, index, { kFrame, kCommit });
    if (!allSent)
        Platform::Log(Platform::LogLevel::Warning, "keys", "transfer 0x%02x to the keyboard was not fully taken", frame.kind);
    return allSent;
}
