#pragma once

namespace Flashdesk {

// Two tools writing into the same boot loaders would ruin both runs: only one runs at
// a time, under this lock name, and a second says so.
inline constexpr const char* kInstanceName = "RunOnlyOneFlashdesks";
inline constexpr const char* kAlreadyRunningTitle = "Warning";
inline constexpr const char* kAlreadyRunning = "Tool has already run";

} // namespace Flashdesk
