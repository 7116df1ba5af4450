#pragma once

#include "platform/audio/LoopbackSource.h"

#include <cmath>
#include <numbers>
#include <vector>

// Keeps every value a source hands out, and tells how much of a tone is in them.
class SampleCollector final : public Platform::Audio::SampleSink {
public:
    void OnSamples(std::span<const float> values) override { samples.insert(samples.end(), values.begin(), values.end()); }

    // Root mean square of the left channel.
    double Rms() const
    {
        double sum = 0;
        size_t count = 0;
        for (size_t i = 0; i < samples.size(); i += 2, ++count)
            sum += samples[i] * samples[i];
        return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
    }

    // How much of the left channel's power is at one frequency (Goertzel), 0 to about 1;
    // silent stretches lower it by their share of the length.
    double ShareAt(double hertz) const
    {
        const double w = 2 * std::numbers::pi * hertz / Platform::Audio::kCaptureRate;
        double s1 = 0, s2 = 0, power = 0;
        size_t count = 0;
        for (size_t i = 0; i < samples.size(); i += 2, ++count) {
            const double s = samples[i] + 2 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s;
            power += samples[i] * samples[i];
        }
        const double tone = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
        return power > 0 ? 2 * tone / (static_cast<double>(count) * power) : 0;
    }

    std::vector<float> samples;
};
