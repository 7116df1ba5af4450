/*
 * Draws a segmented level bar with one segment per unit of min..max, lights the segments below the
 * level, and can show tip texts under both ends. SetProgress repaints only after a real change. A
 * press maps x to a level through LevelAt, stores it and reports it to the parent.
 */
#include "zkui/controls/slider/MLevelCtrl.h"

#include "platform/core/Log.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

namespace {
constexpr ARGB kLit = 0xFF39A5FF;
constexpr ARGB kUnlit = 0xFF383B48;
constexpr ARGB kDisabledLit = 0xFF5A5D68;
constexpr ARGB kTip = 0xFFA0A0A0;
constexpr int kBarHeight = 10;
constexpr int kTipGap = 4;
} // namespace

MLevelCtrl::MLevelCtrl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
}

const char* MLevelCtrl::GetClassNameW() const { return "ZKControl"; }

void MLevelCtrl::SetProgress(int level)
{
    level = std::clamp(level, m_min, m_max);
    if (level == m_level)
        return;
    m_level = level;
    RepaintWithNewCache();
}

void MLevelCtrl::SetRangeValue(int minimum, int maximum)
{
    // A refused range keeps the old one, so there is always at least one segment and the divisions
    // in LevelAt and DrawControl stay nonzero.
    if (maximum <= minimum) {
        Platform::Log(Platform::LogLevel::Warning, "zkui", "level control %u: empty range %d..%d refused", m_id, minimum,
            maximum);
        return;
    }
    m_min = minimum;
    m_max = maximum;
    m_level = std::clamp(m_level, m_min, m_max);
    RepaintWithNewCache();
}

void MLevelCtrl::SetTipText(const std::string& low, const std::string& high)
{
    m_lowTip = low;
    m_highTip = high;
    RepaintWithNewCache();
}

CRect MLevelCtrl::BarRect(CRect slot) const
{
    const bool tips = !m_lowTip.empty() || !m_highTip.empty();
    const int height = std::min(kBarHeight, slot.Height());
    // With tips the bar hugs the top of the slot to leave room below; otherwise it is centred.
    const int top = tips ? slot.top : slot.top + (slot.Height() - height) / 2;
    return { slot.left, top, slot.right, top + height };
}

int MLevelCtrl::LevelAt(int x) const
{
    const int width = std::max(m_rect.Width(), 1);
    // A press counts up to and including its own segment. Example: range 0..10, width 200, x 45
    // pixels from the left: 45 × 10 / 200 = 2, so the level is 3.
    const int segment = std::clamp((x - m_rect.left) * (m_max - m_min) / width, 0, m_max - m_min - 1);
    return m_min + segment + 1;
}

int MLevelCtrl::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !BarRect(m_rect).PtInRect(point))
        return 0;
    const int level = LevelAt(point.x);
    SetProgress(level);
    // Sent even when the level already had that value.
    SendMessageW(MCTL_CLICKED, static_cast<WPARAM>(level), 0);
    return 1;
}

void MLevelCtrl::DrawControl(HDC& dc, CRect)
{
    // Two looks: enabled and disabled.
    DrawCachedStates(dc, 2, m_enabled ? 0 : 1, [this](HDC cache, int disabled, CRect slot) {
        const CRect bar = BarRect(slot);
        const int segments = m_max - m_min;
        for (int i = 0; i < segments; ++i) {
            const int left = bar.left + bar.Width() * i / segments;
            // The edges split the width evenly. Every segment but the last loses the gap, so the
            // bar ends flush. Example: width 100 with 10 segments makes the first span 0..7.
            const int right = bar.left + bar.Width() * (i + 1) / segments - (i + 1 < segments ? kSegmentGap : 0);
            const bool lit = i < m_level - m_min;
            MRender::DrawColor(cache, CRect(left, bar.top, right, bar.bottom), lit ? (disabled ? kDisabledLit : kLit) : kUnlit);
        }
        const CRect tips(slot.left, bar.bottom + kTipGap, slot.right, slot.bottom);
        const TextFont font = GetDrawFont();
        MRender::DrawTextW(cache, tips, m_lowTip, kTip, font, AlignLeft, VAlignTop, false);
        MRender::DrawTextW(cache, tips, m_highTip, kTip, font, AlignRight, VAlignTop, false);
    });
}

} // namespace ZKUI
