#pragma once

#include "zkui/controls/base/PositionItem.h"
#include "zkui/core/MObject.h"
#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include "platform/ui/WindowSystem.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ZKUI {

class PaintManager;

// A windowless rectangle inside a dialog: drawn by the dialog's paint manager, fed with
// input by it, and itself the parent of child areas and child controls that it draws
// and routes input to in the same way. Coordinates are the window's client coordinates.
class ZKUI_API MControl : public MObject {
public:
    MControl(MObject* parent, UINT id, CRect rect, BOOL visible, BOOL enabled);
    // Deletes the children: areas first, then controls.
    ~MControl() override;
    MControl(const MControl&) = delete;
    MControl& operator=(const MControl&) = delete;

    // MObject.
    const char* GetClassNameW() const override;
    // Children report to their parent; a plain control keeps what its children say.
    LRESULT OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    // A child's repaint request goes on to the dialog.
    LRESULT OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control) override;
    LRESULT OnControlPartsUpdate(std::span<CRect> parts, MControl* control) override;

    // Called once by the factory after creation; controls load their default skins here.
    virtual void InitControl(PaintManager* manager);
    virtual int PtInRect(CPoint point);
    virtual void DrawControl(HDC& dc, CRect clip) = 0;
    virtual int DrawSubControls(HDC& dc, CRect clip);
    // Whether the control, drawn at scale, sets every pixel of part (window coordinates)
    // from pixels it kept of what lies beneath it, so that the window need not paint
    // anything beneath it there. Such a control forgets those pixels when its cache-valid
    // flag is cleared: the window clears it whenever something beneath changes.
    virtual bool KeepsPixelsBeneath(const CRect& part, double scale);
    virtual int IsDraw(CPoint point);
    // Stores the cache-valid flag here and in every child that intersects the control.
    virtual void SetUpdate(int update, COLORREF colour = 0);
    virtual int SetControlFocus(BOOL focus);
    virtual void InitUI(CRect rect);
    virtual int OnMousePointChange(CPoint& point);
    virtual int OnCheckMouseResponse(UINT flags, CPoint point);
    virtual LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam);
    virtual void SetControlRect(CRect rect);
    virtual void SetControlVisible(BOOL visible);
    virtual void SetControlWndVisible(BOOL visible);
    virtual void SetControlEnabled(BOOL enabled);
    virtual int OnControlTimer();
    // The picture a drag carries; null for none.
    virtual Image GetControlDropBitmap();
    virtual int OnControlMouseMove(UINT flags, CPoint point);
    virtual int OnControlSetCursor(UINT flags, CPoint point);
    virtual int OnControlLButtonDown(UINT flags, CPoint point);
    virtual int OnControlLButtonUp(UINT flags, CPoint point);
    virtual int OnControlLButtonDblClk(UINT flags, CPoint point);
    virtual int OnControlScroll(int bar, UINT towardsUser, CPoint point);
    virtual int OnControlRButtonDown(UINT flags, CPoint point);
    virtual int OnControlRButtonUp(UINT flags, CPoint point);
    virtual int OnControlRButtonDblClk(UINT flags, CPoint point);
    virtual int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier);
    virtual void OnPositionChange();
    virtual void InvalidateRect(const RECT* rect, BOOL erase);

    // Input entry points: nothing (0) unless the control is visible and responsive.
    int OnMouseMove(UINT flags, CPoint point);
    int OnLButtonDown(UINT flags, CPoint point);
    int OnLButtonUp(UINT flags, CPoint point);
    int OnLButtonDblClk(UINT flags, CPoint point);
    int OnRButtonDown(UINT flags, CPoint point);
    int OnRButtonUp(UINT flags, CPoint point);
    int OnRButtonDblClk(UINT flags, CPoint point);
    int OnScroll(int bar, UINT towardsUser, CPoint point);
    int OnKeyDown(UINT vk, UINT repeat, UINT modifier);
    int OnKeyUp(UINT vk, UINT repeat, UINT modifier);
    int OnTimer();

    // Draws child areas, the control, then child controls, when it meets the clip.
    void Draw(HDC& dc, CRect clip);

    void SetRect(CRect rect);
    void SetRect(int x, int y, int cx, int cy);
    void SetVisible(BOOL visible);
    void SetVisible(BOOL visible, BOOL repaint);
    void SetEnabled(BOOL enabled);
    void UpdateControl(BOOL invalidateCache = FALSE, BOOL force = FALSE);
    void UpdateAControl();
    void UpdateControl(CRect rect, BOOL invalidateCache = FALSE);
    void RemoveControl(MControl* control);
    void RemoveAllControl();
    MControl* GetControl(UINT id);
    std::vector<MControl*> GetControls();
    std::vector<MControl*> GetAreas();
    bool IsParentVisible() const;
    void SetTooltip(const std::string& text);
    void SetTooltip(const std::string& text, CRect rect);
    const std::string& GetTooltip() const { return m_tooltip; }
    void ClearTooltip() { m_tooltip.clear(); }
    // "arrow", "wait", "cross", "sizewe", "sizens", "hand" or "help"; other names
    // change nothing.
    void SetCursorEx(const std::string& name);
    // The shape the pointer takes over the control; none for the window's own.
    std::optional<Platform::Ui::CursorShape> GetCursorShape() const { return m_cursor; }
    LRESULT SendMessageW(UINT code, WPARAM wParam = 0, LPARAM lParam = 0);
    void AddMTimer();
    // Appends a child made by a factory (area or control).
    void AddChild(MControl* child, bool area);

    MObject* GetParantObject() const { return m_parent; }
    void SetParent(MObject* parent) { m_parent = parent; }
    PaintManager* GetManager() const { return m_manager; }
    void SetManager(PaintManager* manager) { m_manager = manager; }
    UINT GetControlID() const { return m_id; }
    CRect GetRect() const { return m_rect; }
    int IsVisible() const { return m_visible; }
    int IsEnabled() const { return m_enabled; }
    int GetRresponse() const { return m_response; }
    void SetRresponse(int response) { m_response = response; }
    int IsPressed() const { return m_pressed; }
    int IsFocused() const { return m_focused; }
    int IsTabStop() const { return m_tabStop; }
    void SetTabStop(int tabStop) { m_tabStop = tabStop; }
    int IsKeyDown() const { return m_keyDown; }
    void SetShortcut(UINT vk, UINT modifier) { m_shortcutKey = vk, m_shortcutModifier = modifier; }
    int GetUpdate() const { return m_update; }
    void SetRunTimer(int run) { m_runTimer = run; }
    int IsRunTimer() const { return m_runTimer; }
    int GetDblClk() const { return m_dblClk; }
    void SetDblClk(int on) { m_dblClk = on; }
    void SetDragDrop(int on) { m_dragDrop = on; }
    int IsDragDrop() const { return m_dragDrop; }
    void UseImageECM(int on) { m_imageEcm = on; }
    MControl* GetHotChild() const { return m_hotChild; }

protected:
    // The cache pattern of skinned controls: while the cache is stale, every state's slot
    // side by side takes the pixels under the control (so transparent parts blend with
    // what was painted before); a state is rendered into its slot the first time it is
    // shown, and the current state's slot is copied.
    using StateRenderer = std::function<void(HDC cache, int state, CRect slot)>;
    void DrawCachedStates(HDC dc, int states, int current, const StateRenderer& render);
    void FocusThis();

    MObject* m_parent = nullptr;
    PaintManager* m_manager = nullptr;
    UINT m_id = 0;
    CRect m_rect;
    int m_visible = 0;
    int m_enabled = 0;
    int m_response = 1;
    int m_pressed = 0;
    int m_focused = 0;
    int m_tabStop = 0;
    int m_keyDown = 0;
    UINT m_shortcutKey = 0;
    UINT m_shortcutModifier = 0;
    int m_update = 0;
    int m_runTimer = 0;
    int m_dblClk = 0;
    int m_dragDrop = 0;
    int m_imageEcm = 0;
    std::recursive_mutex m_areaLock;
    std::vector<MControl*> m_areas;
    std::recursive_mutex m_controlLock;
    std::vector<MControl*> m_controls;
    MControl* m_hotChild = nullptr;
    std::string m_tooltip;
    CRect m_tooltipRect;
    std::optional<Platform::Ui::CursorShape> m_cursor;
    Image m_cache;

private:
    // Which slots of m_cache hold their state's look; the others hold only what lay
    // under the control when the cache was made.
    std::vector<bool> m_drawnStates;
    // Which point a child gets: the panel's scroll bars (ids 1 and 2) the untranslated one.
    static CPoint PointForChild(const MControl* child, CPoint raw, CPoint translated);
    bool TakesInput() const { return m_visible && m_response; }
    bool Accepts(MControl* child, CPoint point) const;
    template <typename Handler> int ButtonDown(UINT flags, CPoint point, Handler childHandler, Handler ownHandler);
    template <typename Handler> int ButtonUp(UINT flags, CPoint point, Handler childHandler, Handler ownHandler);
};

} // namespace ZKUI
