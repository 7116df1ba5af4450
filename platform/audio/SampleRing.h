#pragma once

#include "platform/audio/LoopbackSource.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace Platform::Audio {

// The hand-over between a capturing thread and the reader: a fixed ring of values,
// allocated once. When the reader falls behind, the oldest values are dropped, since
// only recent sound is worth showing.
class VANTOR_EXPORT SampleRing {
public:
    explicit SampleRing(size_t capacity);

    void Write(std::span<const float> values);
    // Hands every stored value to sink, oldest first, and empties the ring. The ring is
    // locked meanwhile, so the sink should be quick.
    void Drain(SampleSink& sink);
    // The same for the oldest maxValues values at most; the rest stays for later.
    void Drain(SampleSink& sink, size_t maxValues);
    void Clear();
    size_t Size() const;

private:
    mutable std::mutex m_mutex;
    std::vector<float> m_values;
    size_t m_start = 0; // oldest value
    size_t m_size = 0;
};

} // namespace Platform::Audio
