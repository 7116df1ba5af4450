#pragma once

#include "platform/hid/Backend.h"
#include "platform/hid/hidraw/SysfsHidraw.h"

typedef struct hid_device_ hid_device;

namespace Platform::Hid {

// A handle on one top-level collection of a hidraw node, through hidapi.
class HidrawConnection final : public Connection {
public:
    struct Target {
        std::string classFolder; // where the node's sysfs entry is looked up again
        std::string syspath;     // the node's device path when it was opened
        std::string node;
        bool usesReportIds = false;
        // Set when the node carries several numbered collections: only the input
        // reports with the ids of this one are handed out. Windows gives each
        // collection just its own reports; a hidraw node hands out all of them.
        bool filterInputReports = false;
        std::vector<uint8_t> ownInputReportIds;
    };

    HidrawConnection(hid_device* device, Target target);
    ~HidrawConnection() override;

    HidResult Write(std::span<const uint8_t> report, std::string& error) override;
    HidResult Read(std::span<uint8_t> buffer, uint32_t timeoutMs, std::string& error) override;
    HidResult SendFeature(std::span<const uint8_t> report, std::string& error) override;
    HidResult GetFeature(std::span<uint8_t> buffer, std::string& error) override;

private:
    HidResult Failure(int errorNumber, const char* operation, std::string& error) const;
    bool BelongsHere(uint8_t reportId) const;

    hid_device* m_device = nullptr;
    Target m_target;
    std::vector<uint8_t> m_scratch;
};

} // namespace Platform::Hid
