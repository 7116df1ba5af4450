#pragma once

#include "zkui/controls/base/CArea.h"

#include <string>

namespace ZKUI {

// A background panel with a caption in its top-left corner, in the framework's default
// font.
class ZKUI_API CTextArea : public CArea {
public:
    CTextArea(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    void SetTextColor(ARGB colour) { m_textColor = colour; }

private:
    std::string m_title;
    ARGB m_textColor = 0xFFA0A0A0;
};

} // namespace ZKUI
