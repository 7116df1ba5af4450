#include "emulator/H70State.h"

#include <utility>

namespace Emulator {

H70State::H70State()
{
    config[10] = 1;
    for (size_t mode = 0; mode < 20; ++mode) {
        config[56 + 2 * mode] = 0xFF;
        config[57 + 2 * mode] = 0x37;
    }
    for (size_t record = 0; record < kModeColourSize / 21; ++record)
        modeColours[record * 21] = 0xFF; // red
}

std::array<uint8_t, H70State::kMatrixSize>& H70State::MatrixOf(int profile, int layer)
{
    return matrices[{ profile, layer }];
}

void H70State::KeepMusicFrame(uint64_t timeMs, std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> buffer;
    if (musicFrames.size() >= kKeptMusicFrames) {
        // The forgotten frame's buffer takes the new one, so a steady stream of frames
        // allocates nothing.
        buffer = std::move(musicFrames.front().bytes);
        musicFrames.pop_front();
    }
    buffer.assign(bytes.begin(), bytes.end());
    musicFrames.push_back({ timeMs, std::move(buffer) });
}

} // namespace Emulator
