/*
 * Tests the accumulator that gathers the pieces of a reply into a caller's buffer. Take judges
 * each packet by its command and package fields. A matching piece is copied at the running offset,
 * and a piece that would run past the buffer's end is skipped whole, except that a buffer smaller
 * than one piece takes the piece's first bytes. Packets for other commands count as foreign, and
 * the stream stops at the last piece or gives up after fixed limits. Restart puts the write
 * position back at the start.
 */
#include "hidbridge/ReplyStream3632.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint8_t kCommand = 0x44;

// Builds a reply packet for the command from the first length bytes of a 14-byte payload, every
// byte set to fill.
Packet3632::Packet Reply(uint8_t command, uint8_t packages, uint8_t index, uint8_t length, uint8_t fill)
{
    const std::vector<uint8_t> payload(14, fill);
    return Packet3632::Build(command, packages, index, 0, std::span(payload).first(length));
}

using Step = ReplyStream3632::Step;

} // namespace

TEST(ReplyStream3632, ClaimsBeyondTheBufferCopyOnlyWhatFits)
{
    std::array<uint8_t, 20> buffer {};
    buffer.fill(0xEE);
    // Only 16 of the 20 bytes are offered, so bytes from 16 on show whether anything was written
    // past the span.
    ReplyStream3632 stream(kCommand, std::span(buffer).first(16));
    EXPECT_EQ(stream.Take(Reply(kCommand, 3, 0, 14, 0x11)), Step::More);
    // 14 + 14 would pass the 16 bytes: skipped whole, and counted.
    EXPECT_EQ(stream.Take(Reply(kCommand, 3, 1, 14, 0x22)), Step::More);
    EXPECT_EQ(stream.Take(Reply(kCommand, 0x83, 2, 14, 0x33)), Step::Last) << "bit 7 of the count is ignored";
    EXPECT_EQ(buffer[13], 0x11);
    EXPECT_EQ(buffer[14], 0xEE);
    EXPECT_EQ(buffer[16], 0xEE);
    // Received counts all three 14-byte pieces, 42 bytes, though only the first was copied.
    EXPECT_EQ(stream.Received(), 42u);

    // A buffer smaller than one piece takes the piece's first bytes.
    std::array<uint8_t, 1> online {};
    ReplyStream3632 small(0x07, online);
    EXPECT_EQ(small.Take(Reply(0x07, 1, 0, 14, 0x01)), Step::Last);
    EXPECT_EQ(online[0], 0x01);
}

TEST(ReplyStream3632, OtherRepliesAndEndlessStreamsAreBounded)
{
    std::array<uint8_t, 128> buffer {};
    ReplyStream3632 stream(kCommand, buffer);
    // The command with bit 7 set is reported Damaged rather than foreign.
    EXPECT_EQ(stream.Take(Reply(kCommand | 0x80, 1, 0, 0, 0)), Step::Damaged);
    for (int i = 0; i < ReplyStream3632::kMaxForeignReplies; ++i)
        EXPECT_EQ(stream.Take(Reply(0x04, 1, 0, 0, 0)), Step::Foreign);
    EXPECT_EQ(stream.Take(Reply(0x04, 1, 0, 0, 0)), Step::TooManyForeign);

    // A package count of 0 never names a last package.
    stream.Restart();
    // After kMaxPackages pieces with no last one among them, the next piece is refused.
    for (int i = 0; i < ReplyStream3632::kMaxPackages; ++i)
        ASSERT_EQ(stream.Take(Reply(kCommand, 0, static_cast<uint8_t>(i), 14, 0x44)), Step::More);
    EXPECT_EQ(stream.Take(Reply(kCommand, 0, 0, 14, 0x44)), Step::TooManyPackages);
}

TEST(ReplyStream3632, RestartOverwritesFromTheStart)
{
    std::array<uint8_t, 28> buffer {};
    ReplyStream3632 stream(kCommand, buffer);
    EXPECT_EQ(stream.Take(Reply(kCommand, 2, 0, 14, 0x01)), Step::More);
    stream.Restart();
    EXPECT_EQ(stream.Take(Reply(kCommand, 2, 0, 14, 0x02)), Step::More);
    EXPECT_EQ(stream.Take(Reply(kCommand, 2, 1, 14, 0x03)), Step::Last);
    // The second run starts at byte 0 again, so its first piece overwrites the earlier 0x01 bytes.
    EXPECT_EQ(buffer[0], 0x02);
    EXPECT_EQ(buffer[27], 0x03);
}
