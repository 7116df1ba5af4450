#pragma once

#include "flashdesk/FlashStation.h"

#include <functional>
#include <memory>

namespace Flashdesk {

// Carries what the station reports, from whichever thread, to the window's thread:
// each report becomes a call on the target from the GLib main loop, in the order the
// reports came. Reports still queued when the relay goes are dropped.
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
    void Post(std::function<void(StationObserver&)> call);

    // Cleared on the main thread when the relay goes; deliveries check it there.
    std::shared_ptr<StationObserver*> m_target;
};

} // namespace Flashdesk
