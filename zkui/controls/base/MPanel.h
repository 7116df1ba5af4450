#pragma once

#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/scroll/CScrollHorizontal.h"
#include "zkui/controls/scroll/CScrollVertical.h"

#include <string>

namespace ZKUI {

// A container of child controls: it draws nothing of its own, forwards its children's
// notifications to its parent unchanged and repaints through the dialog. Its two scroll
// bars (ids 1 and 2, its first children) page through the extent of the other children.
class ZKUI_API MPanel : public MControlFont {
public:
    MPanel(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    LRESULT OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control) override;
    LRESULT OnControlPartsUpdate(std::span<CRect> parts, MControl* control) override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void InitControl(PaintManager* manager) override;
    void SetControlRect(CRect rect) override;
    // The wheel moves the vertical bar by one step (towards the user: down).
    int OnControlScroll(int bar, UINT towardsUser, CPoint point) override;
    int OnMousePointChange(CPoint& point) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int DrawSubControls(HDC& dc, CRect clip) override;

    virtual MControl* CreateArea(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b);
    // kind 1 makes a child control, 0 a child area; parent is what the child reports to.
    virtual MControl* CreateControl(int kind, MObject* parent, const std::string& className, UINT id, CRect rect,
        const std::string& title, int a, int b);
    virtual MControl* CreateControl(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b);
    virtual int OnControlKeyUp(UINT vk, UINT repeat, UINT modifier);

    CScrollVertical* GetScrollVertical() const { return m_scrollVertical; }
    CScrollHorizontal* GetScrollHorizontal() const { return m_scrollHorizontal; }
    void EnableScrolling(bool on) { m_scrolling = on; }
    // Takes the extent of the children again (after they were added or moved) and
    // gives it to the scroll bars.
    virtual void UpdateScrollBars();
    CSize GetVirtualSize() const { return { m_virtualWidth, m_virtualHeight }; }
    // How far the content is scrolled: the children's points and repaints move by it.
    CPoint GetScrollOffset() const { return m_scrollOffset; }

    static constexpr int kScrollThickness = 5;
    static constexpr UINT kScrollVerticalID = 1;
    static constexpr UINT kScrollHorizontalID = 2;

protected:
    static bool IsScrollBarID(UINT id) { return id == kScrollVerticalID || id == kScrollHorizontalID; }
    // A bar moved: the content follows. Lists that draw their rows themselves take the
    // position in their own way.
    virtual void OnScrollPositionChanged();
    void PlaceScrollBars();

    CScrollVertical* m_scrollVertical = nullptr;
    CScrollHorizontal* m_scrollHorizontal = nullptr;
    bool m_scrolling = true;
    int m_virtualWidth = 0;
    int m_virtualHeight = 0;
    CPoint m_scrollOffset;
};

} // namespace ZKUI
