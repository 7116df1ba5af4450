#pragma once

#include "zkui/core/ControlNotify.h"
#include "zkui/core/MObject.h"
#include "zkui/core/MWindow.h"
#include "zkui/core/PaintManager.h"

#include <string>

namespace ZKUI {

// The frameless dialog every window of the configurator derives from. Each window
// message reaches the dialog's own hook first, then the paint manager, then the
// default handling; control notifications arrive at OnMessage.
class ZKUI_API MDialog : public MWindow, public MObject {
public:
    MDialog();
    ~MDialog() override;

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* msg) override;
    int OnInitDialog() override;
    void OnDestroyMessage(HWND hwnd) override;

    virtual void OnMinimize();
    virtual void OnMaximize();
    // Derived dialogs create their controls here ...
    virtual void InitUI(CRect client);
    // ... lay them out here (also for the WM_SIZE of creation, before InitUI) ...
    virtual void UISize(CRect client);
    // ... and handle their notifications here.
    virtual LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam);
    // Posts WM_CLOSE with the same parameters; returns 1.
    virtual LRESULT OnUserCloseWindow(WPARAM result, LPARAM lParam);
    // Takes the caption and sizing frame out of the style.
    virtual LRESULT OnCreate(CREATESTRUCT* create);
    virtual LRESULT OnSize(UINT type, int cx, int cy);

    // Hooks: they see every message of their kind, also one that a control then takes,
    // and cannot stop it.
    virtual LRESULT OnMouseMove(UINT flags, CPoint point);
    virtual LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual LRESULT OnLButtonDown(UINT flags, CPoint point);
    virtual LRESULT OnLButtonUp(UINT flags, CPoint point);
    virtual LRESULT OnLButtonDblClk(UINT flags, CPoint point);
    virtual LRESULT OnRButtonDown(UINT flags, CPoint point);
    virtual LRESULT OnRButtonUp(UINT flags, CPoint point);
    virtual LRESULT OnRButtonDblClk(UINT flags, CPoint point);
    virtual LRESULT OnKeyDown(UINT vk, UINT repeat, UINT flags);
    virtual LRESULT OnNcHitTest(CPoint point);
    virtual LRESULT OnGetMinMaxInfo(MINMAXINFO* info);
    virtual LRESULT OnNcActivate(BOOL active);
    virtual LRESULT OnWindowPosChanging(WINDOWPOS* position);
    virtual LRESULT OnWindowPosChanged(WINDOWPOS* position);
    virtual LRESULT OnPaint();
    virtual void OnTimer(UINT id);
    virtual LRESULT OnClose();
    virtual LRESULT OnDestroy();
    virtual LRESULT PostNcDestroy();

    // MObject.
    const char* GetClassNameW() const override;
    LRESULT OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control) override;
    LRESULT OnControlPartsUpdate(std::span<CRect> parts, MControl* control) override;

    // End the dialog's modal loop with IDOK, IDCANCEL, IDCANCEL, IDYES or IDNO.
    void DoOK();
    void DoCancel();
    void DoClose();
    void DoYes();
    void DoNo();

    // Controls of the dialog (parent = the dialog); see PaintManager.
    MControl* CreateControl(const std::string& className, UINT id, CRect rect, const std::string& title = {}, int a = 1,
        int b = 1);
    MControl* CreateArea(const std::string& className, UINT id, CRect rect, const std::string& title = {}, int a = 1,
        int b = 1);
    MControl* GetControl(UINT id) { return m_paintManager.GetControl(id); }

    // The overlay box; an empty rectangle means 200 pixels wide, centred, from 60 to 2
    // pixels above the bottom, moved down by the message offset.
    void SetMessage(const std::string& text, CRect rect = {}, int level = 0);
    void SetProgress(int percent, const std::string& text, CRect rect = {});

    // The drop shadow; the setters return 0 and keep the old value when out of range.
    int CreateShadow(BOOL show, bool reRegister = false);
    int SetShadowShow(BOOL show);
    int SetSize(int size);
    int SetSharpness(UINT sharpness);
    int SetDarkness(UINT darkness);
    int SetPosition(int dx, int dy);
    int SetShadowColor(COLORREF colour);
    int SetShadowImage(const std::string& file, CRect corners);

    UINT SetMTimer(UINT ms);
    void KillMTimer(UINT id);
    // Layered with the window alpha when it is not 255, else with the colour key when
    // it is not 0xFFFFFF, else nothing.
    void SetupBackTranslucent();
    void SetupRegion(BOOL);
    void SetTooltip(const std::string& text, CRect rect) { m_paintManager.SetTooltip(text, rect); }
    void ClearTooltip() { m_paintManager.ClearTooltip(); }
    void SetTooltipCtrlID(int id) { m_paintManager.SetTooltipCtrlID(id); }
    int GetTooltipCtrlID() const { return m_paintManager.GetTooltipCtrlID(); }
    PaintManager& GetPaintManager() { return m_paintManager; }
    CRect GetLastClientRect() const { return m_clientRect; }

protected:
    PaintManager m_paintManager;
    COLORREF m_colorKey = 0xFFFFFF;
    BYTE m_windowAlpha = 255;
    int m_messageOffset = 0;
    CRect m_clientRect;

private:
    void PostCloseRequest(UINT result);
};

} // namespace ZKUI
