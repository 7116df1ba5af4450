#include "zkui/core/CMTimer.h"

#include "platform/core/Log.h"
#include "platform/core/PeriodicTimerService.h"

#include <algorithm>

using ZKUI::BOOL;
using ZKUI::UINT;

namespace {

// The timer service wakes on absolute CLOCK_MONOTONIC deadlines, so its resolution is
// the system's scheduling granularity: 1 ms is both the finest and the coarsest period
// worth asking for.
constexpr UINT kMinimumPeriodMs = 1;
constexpr UINT kMaximumPeriodMs = 1'000'000;

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<CMTimer*>& Registry()
{
    static std::vector<CMTimer*> registry;
    return registry;
}

} // namespace

UINT CMTimer::m_uAccuracy = 0;
bool CMTimer::m_bIsTmierOK = false;

CMTimer::CMTimer()
{
    std::lock_guard lock(RegistryMutex());
    Registry().push_back(this);
}

CMTimer::~CMTimer()
{
    KillTimer();
    std::lock_guard lock(RegistryMutex());
    std::erase(Registry(), this);
    // The resolution raised by the first timer is lowered with the last timer object.
    if (Registry().empty() && m_bIsTmierOK) {
        Platform::Log(Platform::LogLevel::Debug, "zkui", "timer resolution %u ms released", m_uAccuracy);
        m_bIsTmierOK = false;
    }
}

UINT CMTimer::SetTimer(UINT ms, const std::string& name, BOOL appTimer)
{
    {
        std::lock_guard lock(RegistryMutex());
        if (!m_bIsTmierOK) {
            m_uAccuracy = std::min(std::max<UINT>(1, kMinimumPeriodMs), kMaximumPeriodMs);
            m_bIsTmierOK = true;
            Platform::Log(Platform::LogLevel::Debug, "zkui", "timer resolution %u ms", m_uAccuracy);
        }
    }
    // The entry is appended under the list lock before the first tick can look for it.
    std::lock_guard lock(m_mutex);
    const UINT id = Platform::PeriodicTimerService::Instance().Start(ms, [this](uint32_t tick) { TimerCallProc(tick, this); });
    if (id == 0)
        Platform::Log(Platform::LogLevel::Warning, "zkui", "timer of %u ms refused", ms);
    m_timers.push_back({ id, name, appTimer ? 1 : 0 });
    return id;
}

int CMTimer::StopEntry(bool (*matches)(const TimerEntry&, const void*), const void* key)
{
    UINT stopped = 0;
    int left;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const TimerEntry& entry) { return matches(entry, key); });
        if (it != m_timers.end()) {
            stopped = it->id;
            m_timers.erase(it);
        }
        left = static_cast<int>(m_timers.size());
    }
    if (stopped != 0)
        Platform::PeriodicTimerService::Instance().Stop(stopped);
    return left;
}

int CMTimer::KillTimer(UINT id)
{
    return StopEntry([](const TimerEntry& entry, const void* key) { return entry.id == *static_cast<const UINT*>(key); }, &id);
}

int CMTimer::KillTimer(const std::string& name)
{
    return StopEntry(
        [](const TimerEntry& entry, const void* key) { return entry.name == *static_cast<const std::string*>(key); }, &name);
}

void CMTimer::KillTimer()
{
    std::vector<TimerEntry> stopped;
    {
        std::lock_guard lock(m_mutex);
        stopped.swap(m_timers);
    }
    for (const TimerEntry& entry : stopped)
        if (entry.id != 0)
            Platform::PeriodicTimerService::Instance().Stop(entry.id);
}

int CMTimer::GetTimerIsRun(UINT id) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const TimerEntry& entry) { return entry.id == id; });
}

int CMTimer::GetTimerIsRun(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const TimerEntry& entry) { return entry.name == name; });
}

int CMTimer::IsAppTimer(UINT id) const
{
    std::lock_guard lock(m_mutex);
    for (const TimerEntry& entry : m_timers)
        if (entry.id == id)
            return entry.appTimer;
    return 0;
}

std::string CMTimer::GetTimerName(UINT id) const
{
    std::lock_guard lock(m_mutex);
    for (const TimerEntry& entry : m_timers)
        if (entry.id == id)
            return entry.name;
    return {};
}

CMTimer* CMTimer::GetZKTimer(UINT id)
{
    std::lock_guard lock(RegistryMutex());
    for (CMTimer* timer : Registry())
        if (timer->GetTimerIsRun(id))
            return timer;
    return nullptr;
}

UINT CMTimer::GetAccuracy()
{
    std::lock_guard lock(RegistryMutex());
    return m_uAccuracy;
}

bool CMTimer::IsResolutionRaised()
{
    std::lock_guard lock(RegistryMutex());
    return m_bIsTmierOK;
}

void CMTimer::OnMTimer(UINT, const std::string&) {}

std::optional<CMTimer::TimerEntry> CMTimer::FindEntry(UINT id) const
{
    std::lock_guard lock(m_mutex);
    for (const TimerEntry& entry : m_timers)
        if (entry.id == id)
            return entry;
    return std::nullopt;
}

// A tick is decided once, before either callback: a timer being stopped gets nothing,
// and a tick that started is delivered whole (Stop waits for it), so an application
// timer never loses the named half of its last tick to a concurrent KillTimer.
void CMTimer::TimerCallProc(UINT id, CMTimer* timer)
{
    if (!timer)
        return;
    const std::optional<TimerEntry> entry = timer->FindEntry(id);
    if (!entry)
        return;
    timer->OnMTimer(id);
    if (entry->appTimer)
        timer->OnMTimer(id, entry->name);
}
