/*
 * Keeps one picture current between frames. Renew is called with each frame's mode, brightness and
 * hue, and Pixel answers either from the stored pixels or by working the pixel out from mode,
 * scale and hue.
 */
#include "vantordriver/music/FramePicture.h"

#include <algorithm>

void FramePicture::Renew(int mode, int brightness, float hueAngle)
{
    if (MusicPicture::TurnsWithHue(mode)) {
        m_turnsWithHue = true;
        m_scale = MusicPicture::BrightnessScale(std::clamp(brightness, 0, 100));
        m_hue = static_cast<int>(hueAngle);
        if (mode == MusicPicture::kSpectrumCycle)
            m_cycleColour = MusicPicture::HsvColour(m_hue, m_scale);
    } else if (mode != m_mode || brightness != m_brightness) {
        m_turnsWithHue = false;
        MusicPicture::BuildPicture(mode, brightness, hueAngle, MusicPicture::Pixels(m_pixels));
    }
    // These are stored in both branches, so leaving a hue-turning mode always rebuilds, just as
    // kNotBuilt forces the first build.
    m_mode = mode;
    m_brightness = brightness;
}

uint32_t FramePicture::Pixel(int column, int row) const
{
    if (!m_turnsWithHue)
        return m_pixels[static_cast<size_t>(row) * MusicPicture::kWidth + static_cast<size_t>(column)];
    if (m_mode == MusicPicture::kSpectrumCycle)
        return m_cycleColour;
    return MusicPicture::ChromatographyPixel(m_scale, m_hue, column, row);
}
