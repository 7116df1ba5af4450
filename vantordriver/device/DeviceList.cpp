/*
 * Finds and opens the keyboards' HID interfaces and runs the paced packet exchanges on them.
 * ScanDevices matches each enumerated interface against the registered KnownDevice list, opens it,
 * filters the library-driven types by feature report length and stores a DeviceEntry. The
 * exchanges look up their interface through DeviceAt, which requires an active list, a valid index
 * and an open interface. Each exchange holds a BusyScope while it runs, and FeatureQuery refuses
 * to start while the flag is set. SendFeaturePacket puts feature packets behind report id 0, and
 * every wait between reports goes through the platform clock.
 */
#include "vantordriver/device/DeviceList.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/hid/Enumerate.h"

#include <algorithm>
#include <array>
#include <cstring>

using Platform::Hid::HidDevice;
using Platform::Hid::HidStatus;
using Platform::LogLevel;

namespace {

constexpr const char* kComponent = "device";

// A feature packet travels behind report id 0.
constexpr size_t kFeatureReportSize = DeviceList::kPacketSize + 1;
using FeatureReport = std::array<uint8_t, kFeatureReportSize>;

// The keyboards of these types are driven through the device library, which talks to
// the interface with the 520-byte feature report; their other interfaces are left alone.
constexpr int kFirstLibraryType = 301;
constexpr int kLastLibraryType = 399;
constexpr uint32_t kLibraryFeatureReportLength = 520;

// Status byte a3 of a feature answer.
constexpr size_t kStatusByte = 1 + 3;
constexpr uint8_t kStatusAccepted = 0x01;
constexpr uint8_t kStatusRepeat = 0xFF;
// a14 of the polling answer: set once the keyboard has filled in its reply.
constexpr size_t kReadyByte = 1 + 14;
// Each round tries at most three fetches 10 ms apart, so over two rounds a query waits at least 60
// ms in the worst case.
constexpr int kQueryFetchesPerRound = 3;

// Pacing between reports.
constexpr uint32_t kReportGapMs = 2;
constexpr uint32_t kQueryGapMs = 10;
constexpr uint32_t kStreamLeadMs = 6;
constexpr uint64_t kStreamDeadlineMs = 100;
// 512 / 64 gives eight chunks per stream.
constexpr size_t kStreamChunks = DeviceList::kStreamSize / DeviceList::kPacketSize;

bool FetchFeatureAnswer(HidDevice& device, FeatureReport& answer)
{
    // Zeroing also puts report id 0 in byte 0 before each fetch and clears what an earlier answer
    // left.
    answer.fill(0);
    if (device.GetFeature(answer).IsOk())
        return true;
    Platform::Log(LogLevel::Warning, kComponent, "no feature answer from %s: %s", device.Info().name.c_str(),
        device.LastError().c_str());
    return false;
}

} // namespace

// Sets the busy flag for the life of one exchange, restoring what it found so that an
// exchange made from inside another leaves the outer one marked busy.
class DeviceList::BusyScope {
public:
    explicit BusyScope(bool& busy)
        : m_busy(busy)
        , m_previous(busy)
    {
        m_busy = true;
    }
    ~BusyScope() { m_busy = m_previous; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
    bool m_previous;
};

DeviceList::~DeviceList() { CloseDevices(); }

void DeviceList::RegisterKnownDevice(const KnownDevice& device) { m_knownDevices.push_back(device); }

void DeviceList::ScanDevices()
{
    // A rescan starts from an empty, inactive list; entries of an earlier scan are dropped before
    // enumeration.
    CloseDevices();
    for (const Platform::Hid::InterfaceInfo& info : Platform::Hid::Enumerate()) {
        // The first registered KnownDevice whose ids match and whose pattern occurs in the
        // interface name decides the type; interfaces that match none are skipped.
        const auto known = std::find_if(m_knownDevices.begin(), m_knownDevices.end(), [&](const KnownDevice& candidate) {
            return candidate.vendorId == info.vendorId && candidate.productId == info.productId
                && info.name.find(candidate.interfacePattern) != std::string::npos;
        });
        if (known == m_knownDevices.end())
            continue;
        DeviceEntry entry;
        // An interface that fails to open is logged and skipped; one that opens but is not
        // accepted is not added.
        if (entry.device.Open(info.name) != HidStatus::Ok) {
            Platform::Log(LogLevel::Warning, kComponent, "cannot open %s: %s", info.name.c_str(),
                entry.device.LastError().c_str());
            continue;
        }
        if (!AcceptInterface(entry.device.Info(), *known))
            continue;
        // Ids, strings and release come from the opened device's info, not from the enumeration
        // record.
        const Platform::Hid::InterfaceInfo& opened = entry.device.Info();
        entry.vendorId = opened.vendorId;
        entry.productId = opened.productId;
        entry.deviceType = known->deviceType;
        entry.manufacturer = opened.manufacturer;
        entry.product = opened.product;
        entry.release = opened.release;
        Platform::Log(LogLevel::Info, kComponent, "device type %d at %s (%s %s, release %04x)", entry.deviceType,
            opened.name.c_str(), entry.manufacturer.c_str(), entry.product.c_str(), entry.release);
        m_devices.push_back(std::move(entry));
    }
    // Set even when nothing matched, so exchanges then fail on the index check rather than on the
    // inactive list.
    m_active = true;
}

bool DeviceList::AcceptInterface(const Platform::Hid::InterfaceInfo& info, const KnownDevice& known)
{
    // Types outside 301 to 399 are accepted whatever their report length; type 301 on an interface
    // with 64-byte feature reports is rejected.
    if (known.deviceType < kFirstLibraryType || known.deviceType > kLastLibraryType)
        return true;
    if (info.featureReportLength == kLibraryFeatureReportLength)
        return true;
    Platform::Log(LogLevel::Debug, kComponent, "%s: feature report of %u bytes, not the command interface",
        info.name.c_str(), info.featureReportLength);
    return false;
}

void DeviceList::CloseDevices()
{
    // Clearing the flag makes every exchange refuse until the next scan.
    m_active = false;
    m_devices.clear();
}

int DeviceList::FindDevice(uint16_t vendorId, uint16_t productId) const
{
    // When several entries share both ids, the one scanned first is found.
    for (size_t i = 0; i < m_devices.size(); ++i)
        if (m_devices[i].vendorId == vendorId && m_devices[i].productId == productId)
            return static_cast<int>(i);
    return -1;
}

const DeviceEntry* DeviceList::Entry(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_devices.size())
        return nullptr;
    return &m_devices[static_cast<size_t>(index)];
}

HidDevice* DeviceList::DeviceAt(int index, const char* exchange)
{
    // The tests run in this order, so m_devices is indexed only after the bounds test has passed.
    if (!m_active || index < 0 || static_cast<size_t>(index) >= m_devices.size()
        || !m_devices[static_cast<size_t>(index)].device.IsOpen()) {
        Platform::Log(LogLevel::Debug, kComponent, "%s: no open device at index %d", exchange, index);
        return nullptr;
    }
    return &m_devices[static_cast<size_t>(index)].device;
}

bool DeviceList::SendFeaturePacket(HidDevice& device, std::span<const uint8_t> packet)
{
    FeatureReport report {};
    const size_t length = std::min(packet.size(), kPacketSize);
    // Byte 0 stays 0 as the report id; at most 64 packet bytes are copied from byte 1 on, so a
    // 10-byte packet fills bytes 1 to 10 and the rest stays zero.
    std::copy_n(packet.begin(), length, report.begin() + 1);
    if (device.SendFeature(report).IsOk())
        return true;
    // Only the first eight packet bytes are logged.
    Platform::Log(LogLevel::Warning, kComponent, "feature packet %s to %s failed: %s",
        Platform::HexDump(std::span(report).subspan(1, 8)).c_str(), device.Info().name.c_str(),
        device.LastError().c_str());
    return false;
}

bool DeviceList::FeatureExchange(std::span<const uint8_t> packet, int index, ReadBack readBack)
{
    HidDevice* device = DeviceAt(index, "FeatureExchange");
    if (!device)
        return false;
    // Held until return, including the early returns on a failed slice or answer.
    BusyScope busy(m_busy);
    Platform::WaitAtLeastMs(kReportGapMs);

    if (packet.size() > kFeatureReportSize) {
        // The slice count is one short of what the length holds: callers pass buffers
        // with a spare slice at the end (704 bytes for ten reports).
        const size_t slices = packet.size() / kPacketSize - 1;
        for (size_t slice = 0; slice < slices; ++slice) {
            // Each slice goes through SendFeaturePacket and so gets its own id byte; the first
            // failed slice stops the series with the rest unsent.
            if (!SendFeaturePacket(*device, packet.subspan(slice * kPacketSize, kPacketSize)))
                return false;
            Platform::WaitAtLeastMs(kReportGapMs);
        }
        return true;
    }

    if (!SendFeaturePacket(*device, packet))
        return false;
    // Without read-back a sent packet counts as success.
    if (readBack == ReadBack::Off)
        return true;
    FeatureReport answer {};
    Platform::WaitAtLeastMs(kReportGapMs);
    if (!FetchFeatureAnswer(*device, answer))
        return false;
    // 0xFF asks for a repeat: the same packet is sent once more and a second answer fetched; a
    // second 0xFF falls through to the refusal below.
    if (answer[kStatusByte] == kStatusRepeat) {
        if (!SendFeaturePacket(*device, packet))
            return false;
        Platform::WaitAtLeastMs(kReportGapMs);
        if (!FetchFeatureAnswer(*device, answer))
            return false;
    }
    if (answer[kStatusByte] == kStatusAccepted)
        return true;
    Platform::Log(LogLevel::Warning, kComponent, "%s refused packet %s with status %02x", device->Info().name.c_str(),
        Platform::HexDump(packet.first(std::min<size_t>(packet.size(), 8))).c_str(), answer[kStatusByte]);
    return false;
}

bool DeviceList::FeatureQuery(std::span<uint8_t, kPacketSize> packet)
{
    // Tested before DeviceAt and before taking its own scope, so the query backs off rather than
    // run inside another exchange.
    if (m_busy) {
        Platform::Log(LogLevel::Debug, kComponent, "FeatureQuery skipped: another exchange is running");
        return false;
    }
    // The query only ever goes to entry 0.
    HidDevice* device = DeviceAt(0, "FeatureQuery");
    if (!device)
        return false;
    BusyScope busy(m_busy);
    Platform::WaitAtLeastMs(kReportGapMs);
    if (!SendFeaturePacket(*device, packet))
        return false;

    // The keyboard needs a moment to prepare its answer and says when it is ready.
    FeatureReport answer {};
    FeatureReport fetched {};
    bool answered = false;
    // A round keeps the last successful fetch in answer; a failed fetch is skipped without ending
    // the round, and the round stops early once isReady holds.
    auto fetchRound = [&](auto isReady) {
        for (int attempt = 0; attempt < kQueryFetchesPerRound; ++attempt) {
            Platform::WaitAtLeastMs(kQueryGapMs);
            if (!FetchFeatureAnswer(*device, fetched))
                continue;
            answer = fetched;
            answered = true;
            if (isReady(answer))
                return;
        }
    };
    // The first round accepts a3 = 1 or a14 set; if a14 is still 0 afterwards, also when the round
    // stopped on a3 = 1 alone, a second round waits for a14 only.
    fetchRound([](const FeatureReport& a) { return a[kStatusByte] == kStatusAccepted || a[kReadyByte] != 0; });
    if (answer[kReadyByte] == 0)
        fetchRound([](const FeatureReport& a) { return a[kReadyByte] != 0; });
    // answered is true when any fetch in either round succeeded, even if a14 never got set; the
    // last answer is then returned.
    if (!answered)
        return false;
    // Byte 0 of the report is the id, so packet receives report bytes 1 to 64.
    std::copy_n(answer.begin() + 1, kPacketSize, packet.begin());
    return true;
}

bool DeviceList::FeatureStream(std::span<const uint8_t, kStreamSize> data, int index)
{
    HidDevice* device = DeviceAt(index, "FeatureStream");
    if (!device)
        return false;
    BusyScope busy(m_busy);
    Platform::Clock& clock = Platform::CurrentClock();
    // The clock is read before the 6 ms lead; with the 2 ms gaps eight chunks wait at least 6 + 8
    // × 2 = 22 ms, so the 100 ms budget is crossed only when sends take long.
    const uint64_t startMs = clock.NowMs();
    Platform::WaitAtLeastMs(kStreamLeadMs);
    for (size_t chunk = 0; chunk < kStreamChunks; ++chunk) {
        if (!SendFeaturePacket(*device, data.subspan(chunk * kPacketSize, kPacketSize)))
            return false;
        Platform::WaitAtLeastMs(kReportGapMs);
        // A frame that cannot be out in time is dropped rather than shown late.
        if (clock.NowMs() - startMs > kStreamDeadlineMs) {
            Platform::Log(LogLevel::Debug, kComponent, "FeatureStream to %s gave up after %zu of %zu reports",
                device->Info().name.c_str(), chunk + 1, kStreamChunks);
            return false;
        }
    }
    return true;
}

bool DeviceList::LongFeatureWrite(std::span<const uint8_t, kLongPacketSize> packet, int index)
{
    HidDevice* device = DeviceAt(index, "LongFeatureWrite");
    if (!device)
        return false;
    BusyScope busy(m_busy);
    Platform::WaitAtLeastMs(kReportGapMs);
    // Sent as it is, without the id byte SendFeaturePacket adds, since packet[0] already is the
    // report id.
    if (device->SendFeature(packet).IsOk())
        return true;
    Platform::Log(LogLevel::Warning, kComponent, "feature report %s to %s failed: %s",
        Platform::HexDump(packet.first(8)).c_str(), device->Info().name.c_str(), device->LastError().c_str());
    return false;
}

bool DeviceList::LongFeatureExchange(std::span<uint8_t, kLongPacketSize> packet, int index)
{
    // This outer scope keeps the flag set between the write and the read, after the write's own
    // scope has restored it.
    BusyScope busy(m_busy);
    if (!LongFeatureWrite(packet, index))
        return false;
    // Reached only after LongFeatureWrite succeeded, which needed DeviceAt to find an open
    // interface at index.
    HidDevice& device = *DeviceAt(index, "LongFeatureExchange");
    Platform::WaitAtLeastMs(kReportGapMs);
    // The read goes into the same buffer, with packet[0] still holding the id of the report to
    // fetch.
    if (device.GetFeature(packet).IsOk())
        return true;
    Platform::Log(LogLevel::Warning, kComponent, "feature report %02x from %s failed: %s", packet[0],
        device.Info().name.c_str(), device.LastError().c_str());
    return false;
}

bool DeviceList::OutputWrite(std::span<const uint8_t, kPacketSize> packet, int index)
{
    HidDevice* device = DeviceAt(index, "OutputWrite");
    if (!device)
        return false;
    BusyScope busy(m_busy);
    // The report is at least 64 bytes and longer when the interface's output report is; a 65-byte
    // interface gets the packet plus one zero byte.
    std::vector<uint8_t> report(std::max<size_t>(kPacketSize, device->Info().outputReportLength), 0);
    std::copy(packet.begin(), packet.end(), report.begin());
    if (device->Write(report).IsOk())
        return true;
    Platform::Log(LogLevel::Warning, kComponent, "output report %s to %s failed: %s",
        Platform::HexDump(packet.first(8)).c_str(), device->Info().name.c_str(), device->LastError().c_str());
    return false;
}

int DeviceList::OutputExchange(std::span<uint8_t, kPacketSize> packet, int index)
{
    BusyScope busy(m_busy);
    if (!OutputWrite(packet, index))
        return -1;
    HidDevice& device = *DeviceAt(index, "OutputExchange");
    // At least 65 bytes, so an answer of 64 bytes behind an id byte fits.
    std::vector<uint8_t> report(std::max<size_t>(kFeatureReportSize, device.Info().inputReportLength), 0);
    const Platform::Hid::HidResult read = device.Read(report, kInputTimeoutMs);
    if (read.status == HidStatus::NothingRead)
        return 0;
    if (!read.IsOk()) {
        Platform::Log(LogLevel::Warning, kComponent, "reading the answer from %s failed: %s",
            device.Info().name.c_str(), device.LastError().c_str());
        return -1;
    }
    std::span<const uint8_t> answer(report.data(), read.length);
    // A 65-byte read that starts with 0 becomes the 64 bytes after it; a read that starts with 5
    // keeps the 5 and is cut to 64 bytes.
    if (!answer.empty() && answer[0] == 0)
        answer = answer.subspan(1);
    answer = answer.first(std::min(answer.size(), kPacketSize));
    // Whatever the answer does not cover is zeroed, so a 10-byte answer leaves bytes 10 to 63 at
    // 0.
    std::fill(std::copy(answer.begin(), answer.end(), packet.begin()), packet.end(), uint8_t { 0 });
    return static_cast<int>(answer.size());
}

int DeviceList::OutputExchange0(std::span<uint8_t, kPacketSize> packet) { return OutputExchange(packet, 0); }
