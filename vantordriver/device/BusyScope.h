#pragma once

#include <functional>

// Holds the controller's busy flag for as long as a long upload runs, whichever way it
// ends, so that the battery poll keeps out of its way.
class BusyScope {
public:
    explicit BusyScope(const std::function<void(bool)>& setBusy)
        : m_setBusy(setBusy)
    {
        if (m_setBusy)
            m_setBusy(true);
    }
    ~BusyScope()
    {
        if (m_setBusy)
            m_setBusy(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const std::function<void(bool)>& m_setBusy;
};
