#pragma once

#include "zkui/controls/menu/MPopupWnd.h"

// The colour pop-up of the Custom Light page: eight preset swatches, the colour strip,
// the shade field with its preview and "Turn Off". Every colour the user settles on is
// posted to the owner window as kColourChosen with the colour in lParam (0 = dark).
class CustomLightDlg : public ZKUI::MPopupWnd {
public:
    static constexpr ZKUI::UINT kColourChosen = 1834;
    static constexpr int kWidth = 136;
    static constexpr int kHeight = 180;
    // Where the pop-up opens, from the pointer.
    static constexpr int kCursorDx = 8;
    static constexpr int kCursorDy = 12;

    enum ControlId : ZKUI::UINT {
        kFirstSwatch = 31, // to 38
        kStrip = 39,
        kField = 40,
        kPreview = 41,
        kTurnOff = 42,
    };

    explicit CustomLightDlg(ZKUI::HWND owner);

    // Creates and shows the pop-up with its top-left corner at the screen point.
    bool Open(ZKUI::CPoint screenPoint);

    // MDialog.
    int OnInitDialog() override;
    void InitUI(ZKUI::CRect client) override;
    ZKUI::LRESULT OnMessage(ZKUI::UINT id, ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;

    // Destroys the window; the owner deletes the object afterwards.
    virtual void ClosePopup();

private:
    void Post(ZKUI::COLORREF colour);
    void FillPreview(ZKUI::COLORREF colour);

    ZKUI::HWND m_owner = nullptr;
};
