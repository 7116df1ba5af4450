#include "flashdesk/window/StationRelay.h"

#include <glib.h>

namespace Flashdesk {
namespace {

struct Delivery {
    std::shared_ptr<StationObserver*> target;
    std::function<void(StationObserver&)> call;
};

gboolean Deliver(gpointer data)
{
    const auto* delivery = static_cast<Delivery*>(data);
    if (*delivery->target)
        delivery->call(**delivery->target);
    return G_SOURCE_REMOVE;
}

void Discard(gpointer data) { delete static_cast<Delivery*>(data); }

} // namespace

StationRelay::StationRelay(StationObserver& target)
    : m_target(std::make_shared<StationObserver*>(&target))
{
}

StationRelay::~StationRelay() { Silence(); }

void StationRelay::Silence() { *m_target = nullptr; }

void StationRelay::Post(std::function<void(StationObserver&)> call)
{
    // Default priority, as input and redrawing have: the reports are what the window
    // is for, and a flood of them still leaves room for a click between two.
    g_idle_add_full(G_PRIORITY_DEFAULT, Deliver, new Delivery { m_target, std::move(call) }, Discard);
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

void StationRelay::KeyboardVersion(const std::string& version)
{
    Post([=](StationObserver& target) { target.KeyboardVersion(version); });
}

} // namespace Flashdesk
