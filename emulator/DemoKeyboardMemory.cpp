/*
 * Carries a keyboard's firmware memory across processes through one text file per keyboard. Keep
 * loads the file, if present, and records where to save it, and SaveAll writes every recorded
 * firmware back. Nothing happens when the environment variable is unset or empty.
 */
#include "emulator/DemoKeyboardMemory.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/hid/DemoRequest.h"

#include <cstdlib>

namespace Emulator {
namespace {

constexpr const char* kComponent = "emulator";

} // namespace

std::optional<std::string> DemoKeyboardMemory::Folder()
{
    const char* folder = std::getenv(Platform::Hid::kDemoMemoryVariable);
    if (!folder || !*folder)
        return std::nullopt;
    std::string path(folder);
    // The folder always ends with '/', so a file name can be appended directly.
    if (path.back() != '/')
        path += '/';
    return path;
}

void DemoKeyboardMemory::Keep(RetainedState& firmware, const std::string& name)
{
    const std::optional<std::string> folder = Folder();
    if (!folder)
        return;
    const std::string path = *folder + name + ".memory";
    if (Platform::PathExists(path)) {
        const std::optional<std::string> text = Platform::ReadWholeFile(path);
        const std::optional<FirmwareMemory> memory = text ? FirmwareMemory::FromText(*text) : std::nullopt;
        // An unreadable or unparsable file leaves the keyboard at factory state. It is still kept,
        // so SaveAll later replaces that file.
        if (memory)
            firmware.LoadMemory(*memory);
        else
            Platform::Log(Platform::LogLevel::Warning, kComponent,
                "%s is no keyboard memory; the emulated keyboard starts as from the factory", path.c_str());
    }
    m_kept.push_back({ &firmware, path });
}

void DemoKeyboardMemory::SaveAll() const
{
    for (const Kept& kept : m_kept) {
        FirmwareMemory memory;
        kept.firmware->SaveMemory(memory);
        // The folder is the path up to its last '/', and it is created again on each save in case
        // it is missing.
        const std::string folder = kept.path.substr(0, kept.path.rfind('/') + 1);
        if (!Platform::MakeDirectoryPath(folder) || !Platform::WriteFileAtomically(kept.path, memory.ToText()))
            Platform::Log(Platform::LogLevel::Error, kComponent, "cannot keep the emulated keyboard's memory in %s",
                kept.path.c_str());
    }
}

} // namespace Emulator
