#pragma once

#include "hidbridge/Packet3632.h"

#include <cstdint>
#include <span>

// The keyboard's side of a 3632 read: a stream of data replies, each carrying up to 14
// bytes, the last one known by its index being one less than the package count.
// Replies are placed in the order they arrive; nothing is ever written past the
// caller's buffer, whatever the replies claim.
class ReplyStream3632 {
public:
    enum class Step {
        More, // data taken, more to come
        Last, // the last package: the read is complete
        Damaged, // the command echoed with bit 7 set: the keyboard found the request damaged
        Foreign, // a reply to another command, not counted as data
        TooManyForeign, // more foreign replies than a read tolerates
        TooManyPackages, // more data replies than any transfer can have
    };

    static constexpr int kMaxForeignReplies = 20;
    // Byte 2 holds the package count in seven bits, so no stream is longer.
    static constexpr int kMaxPackages = 0x7F;

    ReplyStream3632(uint8_t command, std::span<uint8_t> destination);

    Step Take(const Packet3632::Packet& reply);
    // Counts a reply that is not taken as data (a damage report the caller does not
    // act on) like a foreign one.
    Step CountForeign();
    // Collects again from the start, as after a resent request.
    void Restart();

    // Data bytes the replies announced so far (may exceed the buffer).
    size_t Received() const { return m_received; }
    // Of the last data reply, for the time-out log: package count, index, length.
    const Packet3632::Packet& LastReply() const { return m_lastReply; }

private:
    uint8_t m_command;
    std::span<uint8_t> m_destination;
    size_t m_received = 0;
    int m_foreign = 0;
    int m_packages = 0;
    Packet3632::Packet m_lastReply {};
};
