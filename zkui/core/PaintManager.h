#pragma once

#include "zkui/core/CMTimer.h"
#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"

#include <atomic>

namespace ZKUI {

class MControl;
class MWindow;

// The per-dialog engine: binding to the window, the animation tick and repaint requests.
// Painting, controls and input routing are not part of it yet: OnWindowMessage routes
// nothing, so every message goes on to the default handling.
class ZKUI_API PaintManager : public CMTimer {
public:
    PaintManager();
    ~PaintManager() override;

    // Binds the manager to a live window (nothing for a dead one).
    void Init(HWND hwnd, MWindow* window);
    // Releases what Init and later calls took; runs once per binding.
    void DestroyData();
    bool IsInitialized() const { return m_initialized; }
    HWND GetPaintWnd() const { return m_hwnd; }
    MWindow* GetMDialog() const { return m_window; }

    // A non-zero result means the message was handled.
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    int PreTranslateMessage(MSG* msg);
    LRESULT OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control);
    void Invalidate();
    void InvalidateRect(CRect rect, BOOL erase);

    // The animation tick.
    UINT SetMTimer(UINT ms);
    void KillMTimer(UINT id);
    void KillMTimer();
    UINT GetMTimerID() const { return m_animationTimer; }
    void OnMTimer(UINT id) override;

private:
    HWND m_hwnd = nullptr;
    MWindow* m_window = nullptr;
    bool m_initialized = false;
    // Read by ticks on the timer thread.
    std::atomic<UINT> m_animationTimer = 0;
};

} // namespace ZKUI
