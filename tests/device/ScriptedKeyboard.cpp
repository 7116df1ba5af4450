/*
 * Implements the scripted keyboard. The constructor turns each ScriptedInterface into a virtual
 * interface whose output, set-feature and get-feature callbacks route by interface index into
 * OnReport and OnFetch, then plugs the device. OnReport records each accepted report, runs the
 * test's hook and finds the first row whose request prefixes the report. A feature report only
 * remembers that row for its interface, while an output report queues the row's next answer as
 * input at the current time plus its delay. OnFetch answers from the remembered row, or with zeros
 * when there is none.
 */
#include "tests/device/ScriptedKeyboard.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace DeviceTest {

ScriptedKeyboard::ScriptedKeyboard(uint16_t vendorId, uint16_t productId, std::vector<ScriptedInterface> interfaces,
    uint16_t release)
    : m_interfaces(std::move(interfaces))
    , m_device({ vendorId, productId, release, "Scripted", "Scripted keyboard" })
{
    for (size_t index = 0; index < m_interfaces.size(); ++index) {
        const ScriptedInterface& spec = m_interfaces[index];
        Platform::Hid::VirtualInterface interface;
        interface.interfaceNumber = spec.interfaceNumber;
        // Every interface gets the same usage page and usage; only the number and the lengths
        // differ.
        interface.usagePage = 0xFF00;
        interface.usage = 1;
        interface.inputReportLength = spec.inputReportLength;
        interface.outputReportLength = spec.outputReportLength;
        interface.featureReportLength = spec.featureReportLength;
        // The callbacks capture this, so the keyboard must stay where it was built for as long as
        // the device can call them.
        interface.onOutputReport = [this, index](std::span<const uint8_t> report) {
            return OnReport(index, Received::Kind::Output, report);
        };
        interface.onSetFeature = [this, index](std::span<const uint8_t> report) {
            return OnReport(index, Received::Kind::Feature, report);
        };
        interface.onGetFeature = [this, index](uint8_t reportId) { return OnFetch(index, reportId); };
        m_device.AddInterface(std::move(interface));
    }
    m_device.Plug();
}

void ScriptedKeyboard::AddAnswer(size_t interfaceIndex, ScriptedAnswer answer)
{
    // Rows live in a deque, so pointers kept in m_featureRow stay valid when more rows are added.
    // Rows are searched in the order they were added.
    m_rows[interfaceIndex].push_back({ std::move(answer), 0 });
}

std::vector<std::vector<uint8_t>> ScriptedKeyboard::ReceivedOf(Received::Kind kind) const
{
    std::vector<std::vector<uint8_t>> reports;
    for (const Received& report : received)
        if (report.kind == kind)
            reports.push_back(report.bytes);
    return reports;
}

ScriptedKeyboard::Row* ScriptedKeyboard::RowFor(size_t interfaceIndex, std::span<const uint8_t> report)
{
    for (Row& row : m_rows[interfaceIndex]) {
        const std::vector<uint8_t>& request = row.answer.request;
        // A row matches when its request is a prefix of the report: request {5} matches any report
        // starting with 5. The first matching row wins.
        if (request.size() <= report.size() && std::equal(request.begin(), request.end(), report.begin()))
            return &row;
    }
    return nullptr;
}

const std::vector<uint8_t>& ScriptedKeyboard::TakeAnswer(Row& row)
{
    const std::vector<std::vector<uint8_t>>& answers = row.answer.answers;
    // Clamping makes the last answer repeat, so with two answers the calls take 0, 1, 1, 1.
    // Callers must first make sure answers is not empty, since size() - 1 wraps for an empty list.
    const size_t index = std::min(row.next, answers.size() - 1);
    ++row.next;
    return answers[index];
}

bool ScriptedKeyboard::OnReport(size_t interfaceIndex, Received::Kind kind, std::span<const uint8_t> report)
{
    // A refused report is neither recorded nor answered.
    if (refuseReports)
        return false;
    // The report is stored before the hook runs, so the hook can already see it in received.
    received.push_back({ kind, interfaceIndex, std::vector<uint8_t>(report.begin(), report.end()) });
    if (duringReport)
        duringReport();
    Row* row = RowFor(interfaceIndex, report);
    if (kind == Received::Kind::Feature) {
        // A feature report only selects the row, or clears it with nullptr when none matches. The
        // answer comes at the next fetch.
        m_featureRow[interfaceIndex] = row;
    } else if (row && !row->answer.answers.empty()) {
        const std::vector<uint8_t>& answer = TakeAnswer(*row);
        // The delay is turned into microseconds: delayMs 5 at 1000 us makes the input readable at
        // 6000 us.
        const uint64_t at = Platform::CurrentClock().NowUs() + uint64_t { row->answer.delayMs } * 1000;
        m_device.PushInputAt(interfaceIndex, answer, at);
    }
    return true;
}

std::optional<std::vector<uint8_t>> ScriptedKeyboard::OnFetch(size_t interfaceIndex, uint8_t reportId)
{
    // Every fetch is counted, whether answered, zero-filled or refused.
    ++m_fetches;
    Row* row = m_featureRow[interfaceIndex];
    if (!row || row->answer.answers.empty()) {
        // At least one byte, so the report id can be written even for a zero feature length. With
        // the default 65, the answer is the id followed by 64 zeros.
        std::vector<uint8_t> zeros(std::max<size_t>(1, m_interfaces[interfaceIndex].featureReportLength), 0);
        zeros[0] = reportId;
        return zeros;
    }
    const std::vector<uint8_t>& answer = TakeAnswer(*row);
    // An empty scripted answer refuses the fetch.
    if (answer.empty())
        return std::nullopt;
    return answer;
}

std::vector<uint8_t> FeatureAnswer(std::map<size_t, uint8_t> bytes)
{
    // Byte 0, the report id, stays 0, and map key k sets byte 1 + k, so {{0, 7}} puts 7 at byte 1.
    // at() throws for any key past 63.
    std::vector<uint8_t> answer(65, 0);
    for (const auto& [index, value] : bytes)
        answer.at(1 + index) = value;
    return answer;
}

} // namespace DeviceTest
