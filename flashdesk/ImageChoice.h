#pragma once

#include "flashdesk/FlashdeskOptions.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Flashdesk {

// The image a run of the tool writes, and the ids of the keyboard it is meant for in
// normal mode.
struct ImageToFlash {
    std::vector<uint8_t> image;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// The image of --hex FILE, else the one the program carries. Nothing, with the reason
// shown through the platform message box, when there is none, it is empty, or it is
// the build's sample image while real devices are in use.
std::optional<ImageToFlash> ChooseImage(const FlashdeskOptions& options);

} // namespace Flashdesk
