#include "platform/audio/SampleRing.h"

#include <algorithm>

namespace Platform::Audio {

SampleRing::SampleRing(size_t capacity)
    : m_values(std::max<size_t>(capacity, 1))
{
}

void SampleRing::Write(std::span<const float> values)
{
    const size_t capacity = m_values.size();
    if (values.size() > capacity)
        values = values.last(capacity);
    std::lock_guard lock(m_mutex);
    const size_t overflow = m_size + values.size() > capacity ? m_size + values.size() - capacity : 0;
    m_start = (m_start + overflow) % capacity;
    m_size -= overflow;
    size_t end = (m_start + m_size) % capacity;
    while (!values.empty()) {
        const size_t piece = std::min(values.size(), capacity - end);
        std::copy_n(values.begin(), piece, m_values.begin() + static_cast<ptrdiff_t>(end));
        values = values.subspan(piece);
        m_size += piece;
        end = (end + piece) % capacity;
    }
}

void SampleRing::Drain(SampleSink& sink) { Drain(sink, m_values.size()); }

void SampleRing::Drain(SampleSink& sink, size_t maxValues)
{
    std::lock_guard lock(m_mutex);
    const size_t capacity = m_values.size();
    const size_t taken = std::min(m_size, maxValues);
    const size_t first = std::min(taken, capacity - m_start);
    if (first > 0)
        sink.OnSamples(std::span<const float>(m_values).subspan(m_start, first));
    if (taken > first)
        sink.OnSamples(std::span<const float>(m_values).first(taken - first));
    m_size -= taken;
    // An emptied ring starts again at its front: a reader that keeps up then finds the
    // next values where the last ones were, in memory still warm, instead of moving
    // through the whole ring.
    m_start = m_size == 0 ? 0 : (m_start + taken) % capacity;
}

void SampleRing::Clear()
{
    std::lock_guard lock(m_mutex);
    m_start = 0;
    m_size = 0;
}

size_t SampleRing::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_size;
}

} // namespace Platform::Audio
