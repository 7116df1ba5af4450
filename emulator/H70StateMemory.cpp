// What an H70 keeps while unplugged: its configuration table, the key matrices, the
// custom colour tables, the macro area and the mode colours. The password is the
// keyboard's identity, set by whoever builds it, and is not part of this memory.
#include "emulator/H70State.h"

#include <string>

namespace Emulator {
namespace {

std::string MatrixName(int profile, int layer) { return "matrix." + std::to_string(profile) + "." + std::to_string(layer); }

} // namespace

void H70State::SaveMemory(FirmwareMemory& memory) const
{
    memory.Put("config", config);
    for (const auto& [at, matrix] : matrices)
        memory.Put(MatrixName(at.first, at.second), matrix);
    for (size_t slot = 0; slot < colourTables.size(); ++slot)
        memory.Put("colours." + std::to_string(slot), colourTables[slot]);
    memory.Put("macros", macroArea);
    memory.Put("mode-colours", modeColours);
}

void H70State::LoadMemory(const FirmwareMemory& memory)
{
    memory.Get("config", config);
    for (int profile = 0; profile < kProfiles; ++profile)
        for (int layer = 0; layer < kLayers; ++layer)
            if (memory.Block(MatrixName(profile, layer)))
                memory.Get(MatrixName(profile, layer), MatrixOf(profile, layer));
    for (size_t slot = 0; slot < colourTables.size(); ++slot)
        memory.Get("colours." + std::to_string(slot), colourTables[slot]);
    memory.Get("macros", macroArea);
    memory.Get("mode-colours", modeColours);
}

} // namespace Emulator
