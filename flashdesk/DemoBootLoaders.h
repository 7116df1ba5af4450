#pragma once

namespace Flashdesk {

// Switches the process to the virtual bus and plugs in this many emulated boot
// loaders; false (logged) when the emulator library cannot be had. Called again, it
// plugs in more, as a person plugging in one more keyboard would.
bool PlugDemoBootLoaders(int count);

} // namespace Flashdesk
