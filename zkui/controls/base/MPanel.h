#pragma once

#include "zkui/controls/base/MControlFont.h"

#include <string>

namespace ZKUI {

// A container of child controls: it draws nothing of its own, forwards its children's
// notifications to its parent unchanged and repaints through the dialog.
class ZKUI_API MPanel : public MControlFont {
public:
    MPanel(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    LRESULT OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control) override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnMousePointChange(CPoint& point) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int DrawSubControls(HDC& dc, CRect clip) override;

    virtual MControl* CreateArea(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b);
    // kind 1 makes a child control, 0 a child area; parent is what the child reports to.
    virtual MControl* CreateControl(int kind, MObject* parent, const std::string& className, UINT id, CRect rect,
        const std::string& title, int a, int b);
    virtual MControl* CreateControl(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b);
    virtual int OnControlKeyUp(UINT vk, UINT repeat, UINT modifier);

    MControl* GetScrollVertical() const { return m_scrollVertical; }
    MControl* GetScrollHorizontal() const { return m_scrollHorizontal; }
    void EnableScrolling(bool on) { m_scrolling = on; }
    // The extent of the children, which the scroll bars page through.
    void SetVirtualSize(int width, int height) { m_virtualWidth = width, m_virtualHeight = height; }
    void SetScrollOffset(CPoint offset) { m_scrollOffset = offset; }
    CPoint GetScrollOffset() const { return m_scrollOffset; }

    static constexpr int kScrollThickness = 5;

protected:
    MControl* m_scrollVertical = nullptr;
    MControl* m_scrollHorizontal = nullptr;
    bool m_scrolling = true;
    int m_virtualWidth = 0;
    int m_virtualHeight = 0;
    CPoint m_scrollOffset;
};

} // namespace ZKUI
