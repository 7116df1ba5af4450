#pragma once

#include <cstddef>

namespace Platform::Hid {

enum class HidStatus {
    Ok,
    // A read whose time-out passed without a report; not an error.
    NothingRead,
    // The interface is gone (unplugged), what Windows reports as error 1167.
    NotConnected,
    // Any other failure; the handle's LastError() says which.
    Failed,
};

struct HidResult {
    HidStatus status = HidStatus::Failed;
    // Bytes written, sent or received, report id included.
    size_t length = 0;

    bool IsOk() const { return status == HidStatus::Ok; }
};

} // namespace Platform::Hid
