/*
 * Checks SampleRing, a fixed-capacity queue of floats. Write appends values and discards the
 * oldest ones once capacity is exceeded. Drain hands values in order to a SampleSink, either all
 * of them or at most a given count. Both tests write across the end of the storage and past its
 * capacity, and collect the drained values to compare their exact order.
 */
#include "platform/audio/SampleRing.h"
#include "tests/audio/SampleCollector.h"

#include <gtest/gtest.h>

using Platform::Audio::SampleRing;

TEST(SampleRing, HandsOutInOrderAcrossTheWrapAndDropsTheOldestWhenFull)
{
    // A capacity of 5 keeps every wrap-around small enough to trace by hand.
    SampleRing ring(5);
    SampleCollector collector;
    ring.Write(std::vector<float> { 1, 2, 3 });
    ring.Drain(collector, 2);
    ring.Write(std::vector<float> { 4, 5, 6, 7 }); // wraps around the end, behind the 3
    ring.Drain(collector);
    EXPECT_EQ(collector.samples, (std::vector<float> { 1, 2, 3, 4, 5, 6, 7 }));

    collector.samples.clear();
    ring.Write(std::vector<float> { 8, 9, 10 });
    // The ring holds 8, 9, 10. Adding three more makes six, so 8 is dropped.
    ring.Write(std::vector<float> { 11, 12, 13 }); // one more than fits
    EXPECT_EQ(ring.Size(), 5u);
    ring.Drain(collector);
    EXPECT_EQ(collector.samples, (std::vector<float> { 9, 10, 11, 12, 13 }));

    collector.samples.clear();
    ring.Write(std::vector<float> { 1, 2, 3, 4, 5, 6, 7, 8 }); // more than the whole ring at once
    ring.Drain(collector);
    // Eight values written into five places keep only the newest five, 4 to 8.
    EXPECT_EQ(collector.samples, (std::vector<float> { 4, 5, 6, 7, 8 }));
    ring.Drain(collector);
    EXPECT_EQ(collector.samples.size(), 5u) << "a drained ring is empty";
}

TEST(SampleRing, APartialDrainKeepsTheNewestForLaterAcrossTheWrap)
{
    SampleRing ring(5);
    SampleCollector collector;
    ring.Write(std::vector<float> { 1, 2, 3, 4 });
    // This drains 3 of the 4 values, leaving 4. The next write then makes four values held, so the
    // second drain of 3 leaves only the 7.
    ring.Drain(collector, 3);
    EXPECT_EQ(collector.samples, (std::vector<float> { 1, 2, 3 }));
    ring.Write(std::vector<float> { 5, 6, 7 }); // stored across the end
    ring.Drain(collector, 3);
    EXPECT_EQ(collector.samples, (std::vector<float> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(ring.Size(), 1u);
    ring.Drain(collector, 10);
    EXPECT_EQ(collector.samples.back(), 7);
    EXPECT_EQ(ring.Size(), 0u);
}
