#pragma once

#include "platform/hid/VirtualDevice.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace DeviceTest {

// One HID interface of a scripted keyboard. Lengths count the report-id byte.
struct ScriptedInterface {
    int interfaceNumber = 0;
    uint32_t inputReportLength = 65;
    uint32_t outputReportLength = 65;
    uint32_t featureReportLength = 65;
};

// One row of the answer table, for a report from the host (feature or output) that
// starts with `request` (report id included). After such a feature report, each
// feature fetch on that interface takes the next of `answers`, the last one repeating
// (an empty answer refuses the fetch). Each such output report queues the next of
// `answers` as an input report, readable `delayMs` after the write.
struct ScriptedAnswer {
    std::vector<uint8_t> request;
    std::vector<std::vector<uint8_t>> answers;
    uint32_t delayMs = 0;
};

// A keyboard on the virtual bus that answers from a table, for testing the host's
// exchanges without a protocol behind them. Plugged in on construction. Feature
// fetches that no row answers get a report of zeros; output reports that no row
// matches get no answer. Everything the host sends is kept in `received`.
class ScriptedKeyboard {
public:
    struct Received {
        enum class Kind { Feature, Output } kind;
        size_t interfaceIndex;
        std::vector<uint8_t> bytes;
    };

    ScriptedKeyboard(uint16_t vendorId, uint16_t productId, std::vector<ScriptedInterface> interfaces,
        uint16_t release = 0x0100);

    void AddAnswer(size_t interfaceIndex, ScriptedAnswer answer);

    // The reports of one kind the host sent, in order.
    std::vector<std::vector<uint8_t>> ReceivedOf(Received::Kind kind) const;
    size_t FetchCount() const { return m_fetches; }

    Platform::Hid::VirtualDevice& Device() { return m_device; }

    std::vector<Received> received;
    // Feature and output reports are refused while this is set.
    bool refuseReports = false;
    // Runs inside every feature or output report the host sends, after it is kept:
    // a test makes the keyboard slow here (advancing a virtual clock) or calls back
    // into the host.
    std::function<void()> duringReport;

private:
    struct Row {
        ScriptedAnswer answer;
        size_t next = 0;
    };

    Row* RowFor(size_t interfaceIndex, std::span<const uint8_t> report);
    static const std::vector<uint8_t>& TakeAnswer(Row& row);
    bool OnReport(size_t interfaceIndex, Received::Kind kind, std::span<const uint8_t> report);
    std::optional<std::vector<uint8_t>> OnFetch(size_t interfaceIndex, uint8_t reportId);

    std::vector<ScriptedInterface> m_interfaces;
    std::map<size_t, std::deque<Row>> m_rows;
    // The row the latest feature report matched, per interface.
    std::map<size_t, Row*> m_featureRow;
    size_t m_fetches = 0;
    Platform::Hid::VirtualDevice m_device;
};

// A feature answer as the keyboard returns it: report id 0, then a0..a63 with the
// given bytes set.
std::vector<uint8_t> FeatureAnswer(std::map<size_t, uint8_t> bytes);

} // namespace DeviceTest
