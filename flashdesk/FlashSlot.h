#pragma once

#include "flashdesk/FlashTexts.h"

#include <cstdint>
#include <span>
#include <string>

namespace Flashdesk {

// One boot loader as a slot holds it.
struct FlashTarget {
    std::string dataPath;
    std::string commandPath;
    // From the identification; an unidentified chip is flashed whatever its count.
    bool identified = false;
    int remaining = 0;
};

// What the run writes into the chip's configuration block besides the firmware.
struct Personalisation {
    uint16_t serialNumber = 1;
    int orientation = 0; // sensor orientation index 0 to 3 (0°, 90°, 180°, 270°)
};

// The numbers are the ones the window counts by.
enum class FlashResult {
    Success = 0,
    Stopped = 1,
    Failed = 2,
};

// How a run reaches its slot. Called on the run's own thread.
class FlashRunObserver {
public:
    virtual ~FlashRunObserver() = default;
    // Asked before every step; false stops the run with "Stop".
    virtual bool StillRunning() = 0;
    virtual void ShowStatus(FlashStatus status) = 0;
    virtual void ShowProgress(int percent) = 0;
};

// Writes, verifies and personalises the image in one boot loader, then starts the new
// firmware. Every failure shows its status and ends the run; only the write (5
// attempts) and the verify (10 attempts) are tried again.
FlashResult FlashSlot(const FlashTarget& target, std::span<const uint8_t> image, const Personalisation& personal,
    FlashRunObserver& observer);

} // namespace Flashdesk
