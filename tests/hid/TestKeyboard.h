#pragma once

#include "platform/hid/HidDevice.h"
#include "platform/hid/VirtualDevice.h"

#include <functional>
#include <vector>

// A small emulated keyboard for the bus tests: interface 0 is a boot keyboard
// without handlers, interface 1 a vendor interface with 20-byte input and output
// reports and a 520-byte feature report. The vendor handlers record what they get,
// answer a feature request with the id followed by 0xAB bytes, refuse everything
// while `refuse` is set, and run `duringRequest` inside every request.
struct TestKeyboard {
    TestKeyboard();

    std::vector<std::vector<uint8_t>> outputs;
    std::vector<std::vector<uint8_t>> featuresSet;
    std::vector<uint8_t> featuresAsked;
    bool refuse = false;
    std::function<void()> duringRequest;

    Platform::Hid::VirtualDevice device;
    size_t keyboard = 0;
    size_t vendor = 0;
};

// The operations of a handle, for tables that try each of them.
enum class Request { Write, Read, SendFeature, GetFeature };

const char* RequestName(Request request);
Platform::Hid::HidResult Perform(Platform::Hid::HidDevice& handle, Request request);
