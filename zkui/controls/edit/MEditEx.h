#pragma once

#include "zkui/controls/edit/MRichEdit.h"

namespace ZKUI {

// A single-line rich edit with an icon at the right.
class ZKUI_API MEditEx : public MRichEdit {
public:
    MEditEx(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int SetIconImage(const std::string& file, int frames);

protected:
    CRect TextRect() const override;
    CRect IconRect() const;

    ImgResInfo* m_icon = nullptr;
};

} // namespace ZKUI
