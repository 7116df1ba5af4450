// Any sequence of 20-byte replies fed to a 3632 read of any capacity ends cleanly and
// writes nothing outside the caller's buffer (the buffer is allocated to its exact
// size, so the sanitizer sees every stray byte).
#include "hidbridge/ReplyStream3632.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const size_t capacity = static_cast<size_t>(data[0] | data[1] << 8) % 4097;
    const uint8_t command = data[2];
    std::vector<uint8_t> destination(capacity);
    ReplyStream3632 stream(command, destination);
    for (size_t offset = 3; offset < size; offset += Packet3632::kSize) {
        Packet3632::Packet reply {};
        std::copy_n(data + offset, std::min(Packet3632::kSize, size - offset), reply.begin());
        const ReplyStream3632::Step step = stream.Take(reply);
        if (step == ReplyStream3632::Step::Damaged)
            stream.Restart();
        if (step == ReplyStream3632::Step::Last || step == ReplyStream3632::Step::TooManyForeign
            || step == ReplyStream3632::Step::TooManyPackages)
            break;
    }
    // Never more than 127 data replies of at most 14 bytes each.
    if (stream.Received() > ReplyStream3632::kMaxPackages * Packet3632::kMaxPayload)
        std::abort();
    return 0;
}
