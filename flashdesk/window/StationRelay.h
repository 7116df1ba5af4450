#pragma once

#include "flashdesk/FlashStation.h"

#include <glib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Flashdesk {

// Carries what the station reports, from whichever thread, to the window's thread:
// each report becomes a call on the target from the GLib main loop, in the order the
// reports came. Reports wait in one queue that one idle source drains, so a burst of
// progress from sixteen slots costs the loop one source, not hundreds. Reports still
// queued when the relay goes are dropped.
class StationRelay final : public StationObserver {
public:
    explicit StationRelay(StationObserver& target);
    ~StationRelay() override;
    // Drops every report from now on (the window is going).
    void Silence();
    StationRelay(const StationRelay&) = delete;
    StationRelay& operator=(const StationRelay&) = delete;

    void SlotAssigned(size_t slot, bool identified, int remaining) override;
    void SlotFreed(size_t slot) override;
    void RunStarted(size_t slot, uint16_t serialNumber) override;
    void SlotStatus(size_t slot, FlashStatus status) override;
    void SlotProgress(size_t slot, int percent) override;
    void RunEnded(size_t slot, FlashResult result, uint16_t serialNumber, RunCounters counters) override;
    void RunsSettled(bool anyRunning) override;
    void KeyboardVersion(const std::string& version) override;

private:
    using Call = std::function<void(StationObserver&)>;
    // Shared with the idle source, which may outlive the relay.
    struct Queue {
        std::mutex lock;
        std::vector<Call> calls; // guarded by lock
        StationObserver* target = nullptr; // main thread only; null once the relay went
    };

    void Post(Call call);
    static gboolean Drain(gpointer queue);

    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
};

} // namespace Flashdesk
