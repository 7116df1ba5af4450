#pragma once

#include <functional>

class DeviceList;
class LibraryContext;

// The keyboard a device operation talks to: its device type, the device list whose
// entry the direct families are sent to, and the library context that drives the H70.
// The caller (controller, command line, test) owns all of it; an operation only
// borrows it for its duration.
struct KeyboardLink {
    int deviceType = 0;
    DeviceList& devices;
    LibraryContext& library;
    int deviceIndex = 0; // direct commands address entry 0
    // Told true for the length of an upload that the battery poll must keep out of,
    // then false; may be empty.
    std::function<void(bool busy)> setBusy = nullptr;
};

// The outcome of a device operation. Failed exchanges do not stop a transfer (the
// keyboards take what arrives), so Failed means the keyboard may hold less than was
// meant; the user is not told either way.
enum class DeviceOpStatus {
    Done,
    NoKeyboard, // nothing present to send to: no entry, or no library device
    NotApplicable, // the model does not take this operation, or not in this profile
    NothingToSend, // refused before sending: no data, over a limit, no free slot
    Failed, // sent, but some exchange failed
};

const char* DeviceOpStatusText(DeviceOpStatus status);
