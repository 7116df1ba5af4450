/*
 * Reads a HID report descriptor into one summary per top-level collection, holding its usage page,
 * usage, report lengths and input report ids, plus flags for report-id use and malformed input.
 * The parser walks the short items, keeping global state on a push/pop stack and local usages that
 * each main item clears. A collection at depth zero starts a new entry, and each Input, Output or
 * Feature item adds size times count bits to that entry under the current report id. After the
 * walk, each report type's longest id becomes its byte length, counting the id byte.
 */
#include "platform/hid/ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <map>

namespace Platform::Hid {
namespace {

enum class ItemType : uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

enum MainTag : uint8_t { kInput = 0x8, kOutput = 0x9, kCollection = 0xA, kFeature = 0xB, kEndCollection = 0xC };
enum GlobalTag : uint8_t {
    kUsagePage = 0x0,
    kReportSize = 0x7,
    kReportId = 0x8,
    kReportCount = 0x9,
    kPush = 0xA,
    kPop = 0xB,
};
enum LocalTag : uint8_t { kUsage = 0x0, kUsageMinimum = 0x1 };

// This is the prefix of a long item; the byte after it gives the item's data length.
constexpr uint8_t kLongItemPrefix = 0xFE;
// Pushes beyond this depth are dropped and mark the descriptor malformed. Computed lengths above
// kMaxCapabilityLength are clamped to it.
constexpr size_t kMaxPushDepth = 64;
constexpr uint64_t kMaxCapabilityLength = 0xFFFF;
// Far beyond any real report, small enough that sums of them never overflow.
constexpr uint64_t kMaxReportBits = uint64_t { 1 } << 40;

enum ReportType : size_t { kInputReport, kOutputReport, kFeatureReport, kReportTypes };

// The global items the summary needs. Push saves all of them together, and Pop restores them
// together.
struct GlobalState {
    uint32_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

struct LocalUsage {
    uint32_t value = 0;
    // A 4-byte usage carries its own page in the high 16 bits.
    bool hasPage = false;
};

// Bits gathered per report type and per report id for one top-level collection. std::map keeps the
// ids ascending, which fixes the order of inputReportIds.
struct CollectionBits {
    TopLevelCollection collection;
    std::array<std::map<uint8_t, uint64_t>, kReportTypes> bitsPerId;
};

class DescriptorParser {
public:
    ReportDescriptorSummary Parse(std::span<const uint8_t> descriptor);

private:
    void HandleMain(uint8_t tag);
    void HandleGlobal(uint8_t tag, uint32_t data);
    void HandleLocal(uint8_t tag, uint32_t data, size_t size);
    void AddReport(ReportType type);
    void OpenCollection();
    uint32_t ResolvedUsage(const LocalUsage& usage) const;

    ReportDescriptorSummary m_summary;
    std::vector<CollectionBits> m_collections;
    GlobalState m_global;
    std::vector<GlobalState> m_pushed;
    std::vector<LocalUsage> m_usages;
    std::vector<LocalUsage> m_usageMinimums;
    uint32_t m_depth = 0;
};

// Little-endian and not sign-extended: bytes 0x34 0x12 give 0x1234, and a single 0xFF gives 255.
uint32_t ItemData(const uint8_t* data, size_t size)
{
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= uint32_t { data[i] } << (8 * i);
    return value;
}

ReportDescriptorSummary DescriptorParser::Parse(std::span<const uint8_t> descriptor)
{
    size_t at = 0;
    while (at < descriptor.size()) {
        const uint8_t prefix = descriptor[at];
        if (prefix == kLongItemPrefix) {
            // Long items carry no state any parser of ours needs; skip them whole.
            if (descriptor.size() - at < 3) {
                m_summary.malformed = true;
                break;
            }
            // The item is its prefix, size byte and tag byte plus the data, so a data size of 5
            // skips 8 bytes.
            const size_t length = size_t { 3 } + descriptor[at + 1];
            if (descriptor.size() - at < length) {
                m_summary.malformed = true;
                break;
            }
            at += length;
            continue;
        }
        const size_t sizeCode = prefix & 0x03;
        // For example, 0x75 0x08 splits into tag 7, type Global and one data byte, which makes
        // Report Size 8. A prefix whose low two bits are 11 carries four data bytes.
        const size_t size = sizeCode == 3 ? 4 : sizeCode;
        // at is below size here, so the subtraction cannot wrap. A truncated last item marks the
        // descriptor malformed and ends the walk.
        if (descriptor.size() - at - 1 < size) {
            m_summary.malformed = true;
            break;
        }
        const uint32_t data = ItemData(descriptor.data() + at + 1, size);
        const uint8_t tag = prefix >> 4;
        switch (static_cast<ItemType>((prefix >> 2) & 0x03)) {
        case ItemType::Main:
            HandleMain(tag);
            break;
        case ItemType::Global:
            HandleGlobal(tag, data);
            break;
        case ItemType::Local:
            HandleLocal(tag, data, size);
            break;
        // Reserved items are skipped by their size, like any other item.
        case ItemType::Reserved:
            break;
        }
        at += 1 + size;
    }
    // An unclosed collection or an unpopped Push marks the descriptor malformed, but the
    // collections already seen are still summarised.
    if (m_depth != 0 || !m_pushed.empty())
        m_summary.malformed = true;

    for (CollectionBits& entry : m_collections) {
        std::array<uint32_t*, kReportTypes> lengths = { &entry.collection.inputReportLength,
            &entry.collection.outputReportLength, &entry.collection.featureReportLength };
        for (size_t type = 0; type < kReportTypes; ++type) {
            uint64_t largest = 0;
            for (const auto& [id, bits] : entry.bitsPerId[type]) {
                // Bytes round up and one is added for the id byte. For example, 64 bits under one
                // id give 8 + 1 = 9, and 12 bits give 2 + 1 = 3.
                largest = std::max(largest, (bits + 7) / 8 + 1);
                if (type == kInputReport)
                    entry.collection.inputReportIds.push_back(id);
            }
            *lengths[type] = static_cast<uint32_t>(std::min(largest, kMaxCapabilityLength));
        }
        m_summary.collections.push_back(std::move(entry.collection));
    }
    return std::move(m_summary);
}

void DescriptorParser::HandleMain(uint8_t tag)
{
    switch (tag) {
    case kInput:
        AddReport(kInputReport);
        break;
    case kOutput:
        AddReport(kOutputReport);
        break;
    case kFeature:
        AddReport(kFeatureReport);
        break;
    case kCollection:
        // Only an outermost collection starts a new entry. Nested collections only deepen the
        // walk, so their reports count toward the enclosing top-level collection.
        if (m_depth == 0)
            OpenCollection();
        ++m_depth;
        break;
    case kEndCollection:
        // An unmatched End Collection marks the descriptor malformed and leaves the depth at zero
        // rather than wrapping.
        if (m_depth == 0)
            m_summary.malformed = true;
        else
            --m_depth;
        break;
    default:
        break;
    }
    // Local items describe only the main item that follows them.
    m_usages.clear();
    m_usageMinimums.clear();
}

void DescriptorParser::HandleGlobal(uint8_t tag, uint32_t data)
{
    switch (tag) {
    case kUsagePage:
        m_global.usagePage = data;
        break;
    case kReportSize:
        m_global.reportSize = data;
        break;
    case kReportId:
        m_global.reportId = static_cast<uint8_t>(data);
        // Any Report ID item sets usesReportIds. A value of 0 or above 255 also marks the
        // descriptor malformed.
        m_summary.usesReportIds = true;
        if (data == 0 || data > 0xFF)
            m_summary.malformed = true;
        break;
    case kReportCount:
        m_global.reportCount = data;
        break;
    case kPush:
        // The cap bounds the memory the saved-state stack can take; pushes past it are lost.
        if (m_pushed.size() < kMaxPushDepth)
            m_pushed.push_back(m_global);
        else
            m_summary.malformed = true;
        break;
    case kPop:
        // A Pop with nothing pushed keeps the current globals.
        if (m_pushed.empty()) {
            m_summary.malformed = true;
        } else {
            m_global = m_pushed.back();
            m_pushed.pop_back();
        }
        break;
    default:
        break;
    }
}

void DescriptorParser::HandleLocal(uint8_t tag, uint32_t data, size_t size)
{
    // Only Usage and Usage Minimum are kept; other local items are ignored. The size is stored so
    // that a four-byte usage keeps its own page.
    if (tag == kUsage)
        m_usages.push_back({ data, size == 4 });
    else if (tag == kUsageMinimum)
        m_usageMinimums.push_back({ data, size == 4 });
}

void DescriptorParser::AddReport(ReportType type)
{
    // A report item outside every collection counts toward none and marks the descriptor
    // malformed.
    if (m_depth == 0 || m_collections.empty()) {
        m_summary.malformed = true;
        return;
    }
    // For example, Report Size 8 with Report Count 64 adds 512 bits under the current id. Each
    // product and running total is capped at 2^40, so sums cannot overflow.
    const uint64_t bits = std::min(uint64_t { m_global.reportSize } * m_global.reportCount, kMaxReportBits);
    // Items with zero bits return before the map is touched. They create no id entry, so an id
    // listed in inputReportIds always has data.
    if (bits == 0)
        return;
    uint64_t& total = m_collections.back().bitsPerId[type][m_global.reportId];
    total = std::min(total + bits, kMaxReportBits);
}

void DescriptorParser::OpenCollection()
{
    CollectionBits entry;
    // The collection's usage is the first usage before it, or the start of its usage
    // range. A short usage takes the usage page in force at the collection item,
    // even when that page was set after the usage; Windows reads them so.
    const LocalUsage* usage = !m_usages.empty() ? &m_usages.front()
        : !m_usageMinimums.empty()                  ? &m_usageMinimums.front()
                                                    : nullptr;
    if (usage) {
        // For example, page 0x01 in force with usage 0x06 gives page 0x0001 and usage 0x0006. A
        // four-byte usage 0xFF600061 gives page 0xFF60 and usage 0x0061.
        const uint32_t full = ResolvedUsage(*usage);
        entry.collection.usagePage = static_cast<uint16_t>(full >> 16);
        entry.collection.usage = static_cast<uint16_t>(full & 0xFFFF);
    } else {
        // With no usage before it, the collection takes the current page and keeps usage 0.
        entry.collection.usagePage = static_cast<uint16_t>(m_global.usagePage);
    }
    m_collections.push_back(std::move(entry));
}

uint32_t DescriptorParser::ResolvedUsage(const LocalUsage& usage) const
{
    if (usage.hasPage)
        return usage.value;
    // Only the low 16 bits of the page and of a short usage are used.
    return ((m_global.usagePage & 0xFFFF) << 16) | (usage.value & 0xFFFF);
}

} // namespace

// Each call gets a fresh parser, because the parser accumulates state across items and Parse moves
// its summary out.
ReportDescriptorSummary ParseReportDescriptor(std::span<const uint8_t> descriptor)
{
    return DescriptorParser().Parse(descriptor);
}

} // namespace Platform::Hid
