#pragma once

// The entry point that the emulator library (libvantor_emulator.so) offers the HID
// layer. When a process runs in demo mode the layer loads that library by itself and
// calls it once, so every process using the layer — a program of the suite, or a
// foreign program that only loads libHidBridge.so — gets the same emulated devices.

#define VANTOR_EMULATOR_LIBRARY "libvantor_emulator.so"
#define VANTOR_EMULATOR_ATTACH_SYMBOL "VantorEmulatorAttach"
// Not a keyboard: the device type that asks for an emulated firmware boot loader
// (USB 0603:1020), which the flashing tool's demo attaches.
#define VANTOR_DEMO_BOOT_LOADER_TYPE 1020

extern "C" {

// Plugs emulated devices of the given device types into the process's virtual bus.
// deviceTypes holds comma-separated device type numbers ("301", "201,301"), or
// "301-3632" for an H70 that speaks the 3632 family, "1020-erase-refused" for a boot
// loader whose chip cannot be erased; an empty
// text asks for the emulator's default set. Returns the number of devices plugged, or
// -1 when the text names no device type the emulator knows (nothing is plugged then).
using VantorEmulatorAttachFunction = int (*)(const char* deviceTypes);
__attribute__((visibility("default"))) int VantorEmulatorAttach(const char* deviceTypes);
}
