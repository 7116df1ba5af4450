/*
 * Tests per-slot serial numbers. SerialNumbersFrom numbers the slots upward from a base, skipping
 * reserved values. AdvanceSerialNumber moves one slot on by a step, and renumbers the slots above
 * it when the result lands on a reserved value.
 */
#include "flashdesk/SerialNumbers.h"

#include <gtest/gtest.h>

using namespace Flashdesk;

TEST(SerialNumbersTest, ReservedValuesRenumberTheSlotAndTheSlotsAboveIt)
{
    struct Case {
        const char* name;
        uint16_t before;
        int step;
        uint16_t after; // the slot's new number; higher slots follow consecutively
        bool renumbered;
    };
    // For example, 0x1231 + 3 = 0x1234 is reserved, so the slot takes 0x1235 and the slots above
    // follow from it. 0xFFFD + 2 = 0xFFFF and 0xFFFE + 2 wraps to 0x0000; both are reserved, so
    // both become 0x0001. 0x1233 + 3 = 0x1236 only passes over 0x1234, so nothing is renumbered.
    const std::vector<Case> cases {
        { "plain step", 0x0010, 3, 0x0013, false },
        { "0x1231 + 3 keyboards reaches 0x1234", 0x1231, 3, 0x1235, true },
        { "reaching 0xAA55", 0xAA50, 5, 0xAA56, true },
        { "reaching 0xFFFF", 0xFFFD, 2, 0x0001, true },
        { "wrapping to 0x0000", 0xFFFE, 2, 0x0001, true },
        { "jumping over a reserved value", 0x1233, 3, 0x1236, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotSerialNumbers numbers = SerialNumbersFrom(1);
        numbers[5] = c.before;
        AdvanceSerialNumber(numbers, 5, c.step);
        EXPECT_EQ(numbers[5], c.after);
        EXPECT_EQ(numbers[4], 5) << "lower slots keep their numbers";
        // From base 1, slot i holds i + 1, so untouched slots 6 and 15 keep 7 and 16.
        EXPECT_EQ(numbers[6], c.renumbered ? c.after + 1 : 7);
        EXPECT_EQ(numbers[15], c.renumbered ? c.after + 10 : 16);
    }
}

TEST(SerialNumbersTest, SlotsAreNumberedFromTheBasePastReservedValues)
{
    EXPECT_EQ(SerialNumbersFrom(1)[0], 1);
    EXPECT_EQ(SerialNumbersFrom(1)[15], 16);
    // From 0x1230, slot 4 would be 0x1234 and takes 0x1235 instead, which pushes slot 15 to 0x1240
    // rather than 0x123F.
    const SlotSerialNumbers numbers = SerialNumbersFrom(0x1230);
    EXPECT_EQ(numbers[3], 0x1233);
    EXPECT_EQ(numbers[4], 0x1235);
    EXPECT_EQ(numbers[15], 0x1240);
    // A reserved base is skipped too, so slot 0 starts at 1.
    EXPECT_EQ(SerialNumbersFrom(0)[0], 1);
    for (uint16_t reserved : { 0x0000, 0x1234, 0xAA55, 0xFFFF })
        EXPECT_TRUE(IsReservedSerialNumber(reserved));
    EXPECT_FALSE(IsReservedSerialNumber(0x1235));
}
