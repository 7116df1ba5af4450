#pragma once

#include "emulator/FirmwareMemory.h"

#include <optional>
#include <string>
#include <vector>

namespace Emulator {

// Keeps the memory of demo mode's keyboards between runs, so that a script of
// commands meets the keyboard as the previous command left it. Each keyboard's memory
// is a file "<name>.memory" in the folder named by VANTOR_DEMO_MEMORY: read when the
// keyboard is plugged in, replaced atomically by SaveAll. Without the variable nothing
// is read or written.
class DemoKeyboardMemory {
public:
    // The folder from the environment, ending with '/', or nothing.
    static std::optional<std::string> Folder();

    // Loads the keyboard's memory saved under name, if any, and keeps it for saving.
    // The firmware must stay alive until the last SaveAll.
    void Keep(RetainedState& firmware, const std::string& name);
    // Writes every kept keyboard's memory.
    void SaveAll() const;

private:
    struct Kept {
        RetainedState* firmware = nullptr;
        std::string path;
    };
    std::vector<Kept> m_kept;
};

} // namespace Emulator
