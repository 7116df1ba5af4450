#pragma once

#include "flashdesk/FlashdeskOptions.h"

namespace Flashdesk {

// Opens the tool's window and runs it until it is closed; the exit status.
int RunWindow(const FlashdeskOptions& options);

} // namespace Flashdesk
