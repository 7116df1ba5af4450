/*
 * Maps a user's source name to a source, testing the name in a fixed order: empty means the
 * deferred sound-server source, then the two fixed synthetic names, then the "tone:" prefix.
 * Anything else is read as a WAV file path.
 */
#include "platform/audio/LoopbackSources.h"

#include "platform/audio/DeferredPulseSource.h"
#include "platform/audio/SyntheticSource.h"
#include "platform/audio/WavFile.h"

#include <charconv>

namespace Platform::Audio {
namespace {

constexpr std::string_view kTonePrefix = "tone:";
constexpr double kLowestTone = 1;
// Half the capture rate; a tone must lie strictly below it.
constexpr double kHighestTone = kCaptureRate / 2.0;

} // namespace

std::unique_ptr<LoopbackSource> OpenLoopbackSource(std::string_view name, std::string& error)
{
    if (name.empty())
        return std::make_unique<DeferredPulseSource>();
    if (name == "noise")
        return SyntheticSource::Noise();
    if (name == "silence")
        return SyntheticSource::Silence();
    if (name.starts_with(kTonePrefix)) {
        const std::string_view number = name.substr(kTonePrefix.size());
        double hertz = 0;
        const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), hertz);
        // The whole text after the prefix must parse as the number, so "tone:440x" and "tone:" are
        // both rejected.
        if (status != std::errc() || end != number.data() + number.size() || number.empty() || hertz < kLowestTone
            || hertz >= kHighestTone) {
            error = "a tone takes a frequency from 1 to 23999 Hz, like tone:440";
            return nullptr;
        }
        return SyntheticSource::Tone(hertz);
    }
    // Any other name is treated as a path; ReadWavFile sets the error when the file cannot be
    // used.
    std::optional<std::vector<float>> sound = ReadWavFile(std::string(name), error);
    if (!sound)
        return nullptr;
    // The name is passed on as the source's description.
    return SyntheticSource::Sound(std::move(*sound), std::string(name));
}

} // namespace Platform::Audio
