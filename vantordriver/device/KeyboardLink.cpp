/*
 * Turns a device operation's outcome into a short readable phrase, one per enumerator.
 */
#include "vantordriver/device/KeyboardLink.h"

const char* DeviceOpStatusText(DeviceOpStatus status)
{
    switch (status) {
    case DeviceOpStatus::Done:
        return "done";
    case DeviceOpStatus::NoKeyboard:
        return "no keyboard to send to";
    case DeviceOpStatus::NotApplicable:
        return "not taken by this keyboard";
    case DeviceOpStatus::NothingToSend:
        return "nothing to send";
    case DeviceOpStatus::Failed:
        return "not fully taken by the keyboard";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "?";
}
