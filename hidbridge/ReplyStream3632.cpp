#include "hidbridge/ReplyStream3632.h"

#include <algorithm>

ReplyStream3632::ReplyStream3632(uint8_t command, std::span<uint8_t> destination)
    : m_command(command)
    , m_destination(destination)
{
}

void ReplyStream3632::Restart()
{
    m_received = 0;
    m_foreign = 0;
    m_packages = 0;
}

ReplyStream3632::Step ReplyStream3632::CountForeign()
{
    return ++m_foreign > kMaxForeignReplies ? Step::TooManyForeign : Step::Foreign;
}

ReplyStream3632::Step ReplyStream3632::Take(const Packet3632::Packet& reply)
{
    using namespace Packet3632;
    // The keyboard echoes a request whose checksum it found wrong with bit 7 set; the
    // caller decides whether to send it again.
    if (reply[Command] == (m_command | 0x80) && m_command != reply[Command])
        return Step::Damaged;
    if (reply[Command] != m_command)
        return CountForeign();
    // A keyboard that never sends its last package would otherwise keep the read
    // going for ever.
    if (++m_packages > kMaxPackages)
        return Step::TooManyPackages;
    m_lastReply = reply;
    const size_t length = std::min({ AnnouncedLength(reply), m_destination.size(), kMaxPayload });
    if (m_received + length <= m_destination.size())
        std::copy_n(reply.begin() + kPayloadOffset, length, m_destination.begin() + static_cast<std::ptrdiff_t>(m_received));
    m_received += length;
    return (reply[Packages] & 0x7F) == reply[Index] + 1 ? Step::Last : Step::More;
}
