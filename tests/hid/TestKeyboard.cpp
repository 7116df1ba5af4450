/*
 * Builds the TestKeyboard device and the helpers that run each handle operation by kind. The
 * constructor adds the boot keyboard interface without handlers and a vendor interface whose
 * handlers record each request in the struct's vectors, run duringRequest if set, and answer
 * according to refuse. It then plugs the device, so both interfaces are on the bus as soon as
 * construction ends.
 */
#include "tests/hid/TestKeyboard.h"

using namespace Platform::Hid;

TestKeyboard::TestKeyboard()
    : device({ 0x258A, 0x010C, 0x0105, "Vantor", "HOLM H70" })
{
    keyboard = device.AddInterface(
        { .interfaceNumber = 0, .usagePage = 0x01, .usage = 0x06, .inputReportLength = 9, .outputReportLength = 2 });
    VirtualInterface vendorInterface { .interfaceNumber = 1,
        .usagePage = 0xFF00,
        .usage = 0x01,
        .inputReportLength = 20,
        .outputReportLength = 20,
        .featureReportLength = 520 };
    // The handlers capture this, so the TestKeyboard must stay at its address for as long as the
    // device can call them.
    vendorInterface.onOutputReport = [this](std::span<const uint8_t> report) {
        outputs.emplace_back(report.begin(), report.end());
        // duringRequest runs after the report is recorded but before the answer, so tests can
        // unplug or replace the device in the middle of a request.
        if (duringRequest)
            duringRequest();
        return !refuse;
    };
    vendorInterface.onSetFeature = [this](std::span<const uint8_t> report) {
        featuresSet.emplace_back(report.begin(), report.end());
        if (duringRequest)
            duringRequest();
        return !refuse;
    };
    vendorInterface.onGetFeature = [this](uint8_t reportId) -> std::optional<std::vector<uint8_t>> {
        featuresAsked.push_back(reportId);
        if (duringRequest)
            duringRequest();
        if (refuse)
            return std::nullopt;
        // The reply is always the full 520 bytes; a shorter caller buffer takes a prefix of it, as
        // the GetFeature tests show.
        std::vector<uint8_t> report(520, 0xAB);
        report[0] = reportId;
        return report;
    };
    // The returned indexes are what InterfaceName, PushInput and OpenHandleCount take.
    vendor = device.AddInterface(std::move(vendorInterface));
    device.Plug();
}

const char* RequestName(Request request)
{
    switch (request) {
    case Request::Write:
        return "write";
    case Request::Read:
        return "read";
    case Request::SendFeature:
        return "send feature";
    case Request::GetFeature:
        return "get feature";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

HidResult Perform(HidDevice& handle, Request request)
{
    // One 20-byte buffer serves every request: id 0x13 for reports and 0x06 for features, and Read
    // overwrites it with whatever arrives.
    std::vector<uint8_t> report(20, 0);
    report[0] = 0x13;
    switch (request) {
    case Request::Write:
        return handle.Write(report);
    case Request::Read:
        return handle.Read(report, 100);
    case Request::SendFeature:
        report[0] = 0x06;
        return handle.SendFeature(report);
    case Request::GetFeature:
        report[0] = 0x06;
        return handle.GetFeature(report);
    }
    // A default HidResult for a value outside the enumerators.
    return {};
}
