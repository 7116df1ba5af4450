/*
 * Turns each observer call into a closure kept in a mutex-guarded queue, which is replayed on the
 * GLib main loop. The post that finds the queue empty adds one idle source, and that source takes
 * the whole batch and calls the target in order. The queue lives in a shared_ptr the source also
 * holds, so a drain after the relay is gone finds a null target and drops the calls.
 */
#include "flashdesk/window/StationRelay.h"


namespace Flashdesk {
StationRelay::StationRelay(StationObserver& target) { m_queue->target = &target; }

// A drain that is still pending then finds no target and does nothing.
StationRelay::~StationRelay() { Silence(); }

void StationRelay::Silence() { m_queue->target = nullptr; }

void StationRelay::Post(Call call)
{
    bool first = false;
    {
        std::lock_guard lock(m_queue->lock);
        // Only a post into an empty queue schedules a source. Later posts join that batch until
        // Drain swaps it out, and the next post after that schedules a new source.
        first = m_queue->calls.empty();
        m_queue->calls.push_back(std::move(call));
    }
    // Default priority, as input has: the reports are what the window is for, and
    // between two drains a click still gets its turn.
    if (first)
        g_idle_add_full(G_PRIORITY_DEFAULT, Drain, new std::shared_ptr<Queue>(m_queue),
            [](gpointer queue) { delete static_cast<std::shared_ptr<Queue>*>(queue); });
}

gboolean StationRelay::Drain(gpointer data)
{
    Queue& queue = **static_cast<std::shared_ptr<Queue>*>(data);
    std::vector<Call> calls;
    {
        std::lock_guard lock(queue.lock);
        // Swapping under the lock and calling outside it lets other threads keep posting during
        // the calls. Their posts go into the fresh queue and schedule another source.
        calls.swap(queue.calls);
    }
    // The target is checked before each call, so a Silence made inside one call drops the rest of
    // the batch.
    for (const Call& call : calls)
        if (queue.target)
            call(*queue.target);
    return G_SOURCE_REMOVE;
}

void StationRelay::SlotAssigned(size_t slot, bool identified, int remaining)
{
    Post([=](StationObserver& target) { target.SlotAssigned(slot, identified, remaining); });
}

void StationRelay::SlotFreed(size_t slot)
{
    Post([=](StationObserver& target) { target.SlotFreed(slot); });
}

void StationRelay::RunStarted(size_t slot, uint16_t serialNumber)
{
    Post([=](StationObserver& target) { target.RunStarted(slot, serialNumber); });
}

void StationRelay::SlotStatus(size_t slot, FlashStatus status)
{
    Post([=](StationObserver& target) { target.SlotStatus(slot, status); });
}

void StationRelay::SlotProgress(size_t slot, int percent)
{
    Post([=](StationObserver& target) { target.SlotProgress(slot, percent); });
}

void StationRelay::RunEnded(size_t slot, FlashResult result, uint16_t serialNumber, RunCounters counters)
{
    Post([=](StationObserver& target) { target.RunEnded(slot, result, serialNumber, counters); });
}

void StationRelay::RunsSettled(bool anyRunning)
{
    Post([=](StationObserver& target) { target.RunsSettled(anyRunning); });
}

// [=] copies the string into the closure, so the caller's reference need not outlive the post.
void StationRelay::KeyboardVersion(const std::string& version)
{
    Post([=](StationObserver& target) { target.KeyboardVersion(version); });
}

} // namespace Flashdesk
