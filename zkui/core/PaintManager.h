#pragma once

#include "zkui/core/CMTimer.h"
#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"
#include "zkui/paint/BackMode.h"
#include "zkui/render/FontRegistry.h"
#include "zkui/render/ImageCache.h"
#include "zkui/render/RenderTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace ZKUI {

class Caret;
class ControlTimers;
class MAirBladder;
class ControlTree;
class InputRouter;
class MShadow;
class MControl;
class MObject;
class MRichEdit;
class MWindow;
class Overlay;
class TooltipWindow;
class WindowPainter;

// The per-dialog engine: the dialog's controls, painting, skins and fonts, input
// routing, control timers and the overlay box. It is a façade: each of those is a
// collaborator of its own, and this class binds them to the window.
class ZKUI_API PaintManager : public CMTimer {
public:
    PaintManager();
    ~PaintManager() override;

    // Binding. Init binds to a live window (nothing for a dead one) and loads the
    // library's font and the private font beside the program.
    void Init(HWND hwnd, MWindow* window);
    // The fonts Init gives every window: the private font beside the program, then the
    // library's own.
    static void AddWindowFonts(FontRegistry& fonts);
    // Releases timers, controls and caches; runs once per binding.
    void DestroyData();
    bool IsInitialized() const { return m_initialized; }
    HWND GetPaintWnd() const { return m_hwnd; }
    MWindow* GetMDialog() const { return m_window; }
    HWND GetToolTipWnd() const;
    CRect GetClientRect() const;
    CSize GetClientSize() const;
    CRect GetWindowRect() const;
    LRESULT SendMessageW(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessageW(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // Messages. A non-zero result means the message was handled.
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    int PreTranslateMessage(MSG* msg);

    // Controls. kind 1 makes a control, 0 an area; parent is what it reports to.
    MControl* CreateControl(int kind, MObject* parent, const std::string& className, UINT id, CRect rect,
        const std::string& title, int a, int b);
    MControl* CreateControl(MObject* parent, const std::string& className, UINT id, CRect rect,
        const std::string& title, int a, int b);
    MControl* CreateArea(MObject* parent, const std::string& className, UINT id, CRect rect,
        const std::string& title, int a, int b);
    // Takes a control made elsewhere into the window's list (areas with area set).
    void AddControl(MControl* control, bool area = false);
    MControl* GetControl(UINT id);
    void RemoveControl(MControl* control);
    void ClearControls();
    void ClearAreaControls();
    void ClearAllControls();
    std::vector<MControl*> GetControls() const;
    std::vector<MControl*> GetAreas() const;
    // A control is being deleted: hover, focus, timers and the animation list drop it.
    void ForgetControl(MControl* control);

    // Painting.
    LRESULT OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control);
    // Each part repaints with the visible controls over it, as OnControlUpdate's rect does.
    LRESULT OnControlPartsUpdate(std::span<const CRect> parts, MControl* control);
    void Invalidate();
    // Layered windows repaint all of the client.
    void InvalidateRect(CRect rect, BOOL erase);
    // Paints the update rectangles of the window into target (an ARGB32 surface of the
    // client's size; its device scale sets the resolution).
    void PaintInto(const Image& target, std::span<const CRect> update);
    void PaintInto(const Image& target, CRect update) { PaintInto(target, std::span(&update, 1)); }

    // Look.
    int LoadBKImage(const std::string& file);
    int LoadBKImage(UINT resourceId, const char* type);
    void SetBackMode(int mode, int frameSize);
    void SetBackColor(COLORREF fill, COLORREF border);
    void SetLayeredWindow(BOOL layered);
    BOOL IsLayered() const;
    void EnableWndDrag(BOOL enable) { m_wndDrag = enable; }
    bool IsWndDragEnabled() const { return m_wndDrag; }
    void SetCaptionRect(CRect rect) { m_captionRect = rect; }
    CRect GetCaptionRect() const { return m_captionRect; }
    void SetWindowMaxSize(int cx, int cy) { m_maxSize = { cx, cy }; }
    void SetWindowMixSize(int cx, int cy) { m_minSize = { cx, cy }; }
    CSize GetWindowManSize() const { return m_minSize; }
    CSize GetWindowMinSize() const { return m_minSize; }

    // Skins and fonts. The skin folder is "<application folder>/skins/theme1/".
    static std::string GetSkinFolder();
    // For hosts and tests that keep their skins elsewhere; empty restores the default.
    static void SetSkinFolder(const std::string& folder);
    ImgResInfo* AddImgResInfo(const std::string& name, int frames);
    ImgResInfo* AddImgResInfo(UINT id, const char* type, int frames, BOOL fromHost);
    void ClearImgResInfo();
    int AddTempFont(const std::string& familyName, const std::string& file);
    int AddTempFont(const std::string& familyName, UINT resourceId);
    bool AddGDITempFont(UINT resourceId);
    std::string FindTempFont(const std::string& face);
    void ClearTempFont();
    void SetScrollResID(UINT vertical, UINT horizontal) { m_scrollV = vertical, m_scrollH = horizontal; }
    UINT GetScrollVID() const { return m_scrollV; }
    UINT GetScrollHID() const { return m_scrollH; }
    COLORREF GetDefaultEnabledColor() const { return m_disabledText; }
    void SetDefaultEnabledColor(COLORREF colour) { m_disabledText = colour; }

    // The animation tick.
    UINT SetMTimer(UINT ms);
    void KillMTimer(UINT id);
    void KillMTimer();
    UINT GetMTimerID() const { return m_animationTimer; }
    void AddMTimer(MControl* control);
    void DeleteZKTimer(MControl* control);
    void OnMTimer(UINT id) override;

    // Input state.
    MControl* GetHoverControl() const;
    MControl* GetFocusControl() const;
    void SetFocusControl(MControl* control);
    MControl* GetNextFocusableControl() const;
    MControl* GetPrevFocusableControl() const;
    void SetCapture();
    void ReleaseCapture();
    bool IsCaptured() const { return m_captured; }
    // Lets the window follow the pointer from point (client coordinates).
    void BeginWindowMove(CPoint point);
    // Called by the router when an armed drag may start; true when a drag ran.
    bool StartControlDrag(CPoint point);

    // Window timers for controls, by a key of the control's choosing.
    using CMTimer::KillTimer;
    using CMTimer::SetTimer;
    int SetTimer(MControl* control, UINT key, UINT ms);
    int KillTimer(MControl* control, UINT key);
    void KillTimer(MControl* control);
    void ClearTimers();

    // The overlay box and the tooltip.
    void SetMessage(const std::string& text, CRect rect, int level);
    void SetProgress(int percent, const std::string& text, CRect rect);
    const Overlay& GetOverlay() const { return *m_overlay; }
    void SetTooltip(const std::string& text, CRect rect);
    void ClearTooltip();
    void SetTooltipCtrlID(int id) { m_tooltipCtrlId = id; }
    int GetTooltipCtrlID() const { return m_tooltipCtrlId; }

    // The balloon tip: made on first use as a pop-up of the window; point in client
    // coordinates. type and mode are AIRBLADDER_TYPE and AIRBLADDER_MODE values.
    void SetAirBladderMsg(const std::string& text, POINT point, int type, int mode);
    // A hide request for another type than the shown one is ignored.
    void ShowAirBladder(BOOL show, int type);
    MAirBladder* GetAirBladder() const { return m_airBladder.get(); }

    // The drop shadow: made on first use; reRegister is kept for callers, the
    // shadow's window class is registered once per program anyway.
    MShadow* CreateShadow(BOOL show, bool reRegister = false);
    // The shadow's settings, kept also before its window exists.
    MShadow& Shadow();

    // The caret of the rich edit: it blinks on window timer kCaretTimer and is drawn
    // over the controls. Without a bitmap it is a solid bar of width × height.
    static constexpr UINT kCaretTimer = 6553;
    static constexpr UINT kCaretBlinkMs = 530;
    BOOL CreateCaret(Image bitmap, int width, int height);
    BOOL DestroyCaret();
    BOOL ShowCaret(BOOL show);
    BOOL SetCaretPos(MRichEdit* owner, int x, int y);
    MRichEdit* GetCurrentCaretObject() const;
    void DrawCaret(HDC dc);
    CRect GetCaretRect() const;
    // Whether the caret is shown and in the visible phase of its blink.
    bool IsCaretShown() const;

protected:
    LRESULT OnPaint();
    void OnTimer(UINT id);
    LRESULT OnNcActivate(BOOL active);

private:
    void BackgroundChanged();

    HWND m_hwnd = nullptr;
    MWindow* m_window = nullptr;
    bool m_initialized = false;
    bool m_wndDrag = true;
    bool m_captured = false;
    bool m_active = false;
    CRect m_captionRect;
    CSize m_maxSize;
    CSize m_minSize;
    UINT m_scrollV = 0;
    UINT m_scrollH = 0;
    COLORREF m_disabledText = 0x808080;
    int m_tooltipCtrlId = 0;
    std::string m_overlayFont = "Open Sans Semibold";

    ImageCache m_images;
    FontRegistry m_fonts;
    std::unique_ptr<ControlTree> m_tree;
    std::unique_ptr<WindowPainter> m_painter;
    std::unique_ptr<InputRouter> m_input;
    std::unique_ptr<ControlTimers> m_timers;
    std::unique_ptr<Overlay> m_overlay;
    std::unique_ptr<TooltipWindow> m_tooltip;
    std::unique_ptr<MShadow> m_shadow;
    std::unique_ptr<MAirBladder> m_airBladder;
    std::unique_ptr<Caret> m_caret;
    // The parts of the paint under way; kept to spare an allocation per frame.
    std::vector<CRect> m_paintParts;

    // Read by ticks on the timer thread.
    std::atomic<UINT> m_animationTimer = 0;
    std::mutex m_animationLock;
    std::vector<MControl*> m_animated;
};

} // namespace ZKUI
