#pragma once

#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// Records the HID report trace of the process into a temporary file for the lifetime
// of the object, and reads it back: what really crossed the (virtual) wire, with the
// time of each report on the process clock.
class HidTrace {
public:
    struct Report {
        uint64_t ms = 0;
        std::string direction; // "out", "in", "set-feature", "get-feature"
        std::string interfaceName;
        std::vector<uint8_t> bytes;
    };

    HidTrace();
    ~HidTrace();
    HidTrace(const HidTrace&) = delete;
    HidTrace& operator=(const HidTrace&) = delete;

    // Every report traced since the object was made (or since Clear).
    std::vector<Report> Reports() const;
    // Only those in one direction.
    std::vector<Report> Reports(const std::string& direction) const;
    void Clear();

private:
    TempDir m_dir;
    std::string m_path;
};

} // namespace TestSupport
