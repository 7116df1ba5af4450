#pragma once

#include "zkui/controls/base/MControlFont.h"

namespace ZKUI {

// A label: the title aligned in the control on one line or wrapped, with an optional
// icon before it, a background fill and one marked substring in a colour of its own.
// Created disabled: it takes no clicks.
class ZKUI_API MText : public MControlFont {
public:
    MText(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;

    void SetMultiLine(BOOL on);
    void EnableTextBack(BOOL on, ARGB colour = 0xFE008000);
    // A substring of the title drawn in colour, with a 1-pixel shadow when asked.
    void SetMarkText(const std::string& mark, ARGB colour = 0xFEED801B, BOOL shadow = FALSE);
    void SetTitleMarkText(const std::string& title, const std::string& mark);
    // A skin file shown at the left, vertically centred; 0 when it cannot be loaded.
    int SetIconImage(const std::string& file);
    // Height the title needs at the control's width.
    int GetVirtualHeight();

private:
    CRect TextRect() const;
    void DrawMarkedLine(HDC dc, const CRect& rect, size_t markAt);

    bool m_multiLine = false;
    bool m_back = false;
    ARGB m_backColour = 0xFE008000;
    std::string m_mark;
    ARGB m_markColour = 0xFEED801B;
    bool m_markShadow = false;
    ImgResInfo* m_icon = nullptr;
};

} // namespace ZKUI
