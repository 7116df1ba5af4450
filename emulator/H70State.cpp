#include "emulator/H70State.h"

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

} // namespace Emulator
