// What a QT80 keeps while unplugged: its key table, colour table and macro image, and
// the light mode.
#include "emulator/Qt80Firmware.h"

namespace Emulator {

void Qt80Firmware::SaveMemory(FirmwareMemory& memory) const
{
    memory.Put("key-table", keyTable);
    memory.Put("colour-table", colourTable);
    memory.Put("macros", macroImage);
    memory.PutNumber("macros-written", !macros.empty() || macroImageMarked);
    memory.PutNumber("light-mode", lightMode);
}

void Qt80Firmware::LoadMemory(const FirmwareMemory& memory)
{
    memory.Get("key-table", keyTable);
    memory.Get("colour-table", colourTable);
    memory.Get("macros", macroImage);
    if (memory.Number("macros-written", 0) != 0)
        DecodeMacroImage();
    lightMode = static_cast<uint8_t>(memory.Number("light-mode", lightMode));
}

} // namespace Emulator
