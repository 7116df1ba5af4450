#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZkuiTest {

// One frame of a test GIF: every pixel in one colour, shown for delayCs hundredths of
// a second.
struct GifFrame {
    uint32_t rgb;
    int delayCs;
};

// Writes an endlessly looping GIF of at most four distinct frame colours. The pixels
// are coded without compression (a clear code before each), which every decoder reads.
bool WriteGif(const std::string& path, int width, int height, const std::vector<GifFrame>& frames);

} // namespace ZkuiTest
