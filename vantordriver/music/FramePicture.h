#pragma once

#include "vantordriver/music/MusicPictures.h"

#include <cstdint>
#include <vector>

// A foreground or background picture as a visualiser frame keeps it. A still picture is
// built once into its pixels and built again only when its mode or brightness changes.
// A picture that turns with the hue would change every frame, so it keeps only its
// mode, brightness scale and hue angle, and a pixel is worked out when it is read: the
// keyboards read 75 of its 16 384 pixels, and a frame nobody reads costs nothing.
class FramePicture {
public:
    // The picture of a mode at a brightness (0 to 100) and hue angle (degrees, 0 to 360).
    void Renew(int mode, int brightness, float hueAngle);
    // Column 0 to 255, row 0 to 63.
    uint32_t Pixel(int column, int row) const;

private:
    static constexpr int kNotBuilt = -1;

    int m_mode = kNotBuilt;
    int m_brightness = kNotBuilt;
    bool m_turnsWithHue = false;
    int m_scale = 0;
    int m_hue = 0;
    uint32_t m_cycleColour = 0; // every pixel of the spectrum cycle's picture
    std::vector<uint32_t> m_pixels = std::vector<uint32_t>(MusicPicture::kPixels);
};
