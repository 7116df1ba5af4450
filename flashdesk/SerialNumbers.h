#pragma once

#include "flashdesk/FlashDevices.h"

#include <array>
#include <cstdint>

namespace Flashdesk {

// The serial number each slot writes into its next keyboard.
using SlotSerialNumbers = std::array<uint16_t, kSlotCount>;

// Values the keyboards reserve; no keyboard may carry one as its serial number.
bool IsReservedSerialNumber(uint16_t number);

// Slot i numbered base + i, stepping past reserved values the way a slot does after
// a run.
SlotSerialNumbers SerialNumbersFrom(uint16_t base);

// After a successful run with serial number increase on: the slot's number grows by
// step (the boot loaders found at the last scan), so that slots running side by side
// never hand out the same number. Landing on a reserved value renumbers this slot and
// every higher one consecutively from the value after it (1 after 0x0000 and 0xFFFF).
void AdvanceSerialNumber(SlotSerialNumbers& numbers, size_t slot, int step);

} // namespace Flashdesk
