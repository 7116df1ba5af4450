#include "zkui/core/PaintManager.h"

#include "platform/ui/WindowSystem.h"

namespace Ui = Platform::Ui;

namespace ZKUI {

PaintManager::PaintManager() = default;

PaintManager::~PaintManager()
{
    // Stopped here, while OnMTimer is still this class's: a tick must not reach the
    // base class's pure OnMTimer during destruction.
    CMTimer::KillTimer();
}

void PaintManager::Init(HWND hwnd, MWindow* window)
{
    if (!Ui::IsWindow(hwnd))
        return;
    m_hwnd = hwnd;
    m_window = window;
    m_initialized = true;
}

void PaintManager::DestroyData()
{
    if (!m_initialized)
        return;
    CMTimer::KillTimer();
    m_animationTimer = 0;
    m_initialized = false;
}

LRESULT PaintManager::OnWindowMessage(UINT msg, WPARAM, LPARAM)
{
    if (msg == Platform::Ui::WM_NCDESTROY) {
        DestroyData();
        return 1;
    }
    return 0;
}

int PaintManager::PreTranslateMessage(MSG*) { return 0; }

LRESULT PaintManager::OnControlUpdate(CRect rect, BOOL, MControl*)
{
    InvalidateRect(rect, FALSE);
    return 0;
}

void PaintManager::Invalidate()
{
    if (m_initialized)
        Ui::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void PaintManager::InvalidateRect(CRect rect, BOOL erase)
{
    if (m_initialized)
        Ui::InvalidateRect(m_hwnd, &rect, erase);
}

UINT PaintManager::SetMTimer(UINT ms)
{
    m_animationTimer = SetTimer(ms);
    return m_animationTimer;
}

void PaintManager::KillMTimer(UINT id)
{
    KillTimer(id);
    if (id == m_animationTimer)
        m_animationTimer = 0;
}

void PaintManager::KillMTimer()
{
    KillTimer();
    m_animationTimer = 0;
}

void PaintManager::OnMTimer(UINT) {}

} // namespace ZKUI
