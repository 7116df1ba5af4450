#pragma once

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/lighting/GameLocks.h"

// The game locks reach only the H70: its configuration table is read, the three lock
// bytes set and the table written back. Nothing is written when the read fails, and
// neither step is retried.
DeviceOpStatus PushGameLocks(const KeyboardLink& link, const GameLocks& locks);
