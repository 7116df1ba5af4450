#pragma once

#include "platform/hid/VirtualDevice.h"

namespace Emulator {

// Interface "mi_00" of every emulated keyboard: the boot keyboard that types. The
// host never sends it commands; it takes the keyboard LED reports.
inline Platform::Hid::VirtualInterface BootKeyboardInterface()
{
    Platform::Hid::VirtualInterface keyboard;
    keyboard.interfaceNumber = 0;
    keyboard.usagePage = 0x01; // generic desktop
    keyboard.usage = 0x06; // keyboard
    keyboard.inputReportLength = 9;
    keyboard.outputReportLength = 2;
    keyboard.onOutputReport = [](std::span<const uint8_t>) { return true; };
    return keyboard;
}

} // namespace Emulator
