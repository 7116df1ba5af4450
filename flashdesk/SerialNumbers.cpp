/*
 * Computes per-slot serial numbers that avoid reserved values. Both the initial numbering and the
 * advance after a run handle a reserved value the same way: that slot and every higher one are
 * renumbered consecutively from FirstAfterReserved.
 */
#include "flashdesk/SerialNumbers.h"

namespace Flashdesk {
namespace {

uint16_t FirstAfterReserved(uint16_t reserved)
{
    // 0x1234 gives 0x1235, while 0x0000 and 0xFFFF give 1.
    return reserved == 0x0000 || reserved == 0xFFFF ? 1 : static_cast<uint16_t>(reserved + 1);
}

void RenumberFrom(SlotSerialNumbers& numbers, size_t slot, uint16_t first)
{
    for (size_t i = slot; i < numbers.size(); ++i)
        numbers[i] = static_cast<uint16_t>(first + (i - slot));
}

} // namespace

bool IsReservedSerialNumber(uint16_t number)
{
    return number == 0x0000 || number == 0x1234 || number == 0xAA55 || number == 0xFFFF;
}

SlotSerialNumbers SerialNumbersFrom(uint16_t base)
{
    SlotSerialNumbers numbers {};
    RenumberFrom(numbers, 0, base);
    // With base 0xFFFE, slot 0 keeps 0xFFFE, and slot 1 lands on 0xFFFF and is renumbered, so
    // slots 1, 2 and 3 hold 1, 2 and 3.
    for (size_t i = 0; i < numbers.size(); ++i)
        if (IsReservedSerialNumber(numbers[i]))
            RenumberFrom(numbers, i, FirstAfterReserved(numbers[i]));
    return numbers;
}

void AdvanceSerialNumber(SlotSerialNumbers& numbers, size_t slot, int step)
{
    // at throws std::out_of_range for a slot past the array. The sum wraps, so 0xFFFE plus 3 gives
    // 1.
    const uint16_t advanced = static_cast<uint16_t>(numbers.at(slot) + step);
    if (IsReservedSerialNumber(advanced))
        RenumberFrom(numbers, slot, FirstAfterReserved(advanced));
    else
        numbers[slot] = advanced;
}

} // namespace Flashdesk
