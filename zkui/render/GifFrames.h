#pragma once

#include "zkui/render/RenderTypes.h"

#include <string>
#include <vector>

namespace ZKUI {

// The frames of an animated picture (GIF, or any still picture as one frame), each
// composed to the full picture size, with how long each stays on screen.
struct GifFrames {
    struct Frame {
        Image image;
        // Milliseconds; 0 for a frame that stays (a still picture, the end of a
        // picture that does not loop).
        unsigned delayMs = 0;
    };

    // The shortest time a frame is shown: pictures that ask for less (many say 0)
    // would otherwise turn the animation into a busy loop.
    static constexpr unsigned kMinDelayMs = 20;
    // Frames beyond either limit are dropped (a guard against hostile files): each
    // frame is kept decoded at the full picture size.
    static constexpr size_t kMaxFrames = 1000;
    static constexpr size_t kMaxPixels = 64u * 1024 * 1024;

    // Empty when the file cannot be read or decoded; the reason goes to the log.
    static GifFrames Load(const std::string& path);

    std::vector<Frame> frames;
    int width = 0;
    int height = 0;
};

} // namespace ZKUI
