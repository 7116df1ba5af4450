#pragma once

#include "flashdesk/FlashdeskOptions.h"

namespace Flashdesk {

// Flashes every boot loader found in parallel without any window: one line on
// standard output for each change of a slot (slot, serial number, status text) and a
// summary. Returns the exit status: 0 when every run succeeded, 1 when any failed or
// nothing could be flashed.
int RunBatch(const FlashdeskOptions& options);

// --hex2bin: 0 when the image file was written, 1 otherwise.
int RunHexToBin(const FlashdeskOptions& options);

} // namespace Flashdesk
