#pragma once

#include "zkui/controls/base/MControlFont.h"

namespace ZKUI {

// A progress bar: a background picture and, over it, the foreground picture cut at
// the progress; optionally the percentage as text.
class ZKUI_API MProgress : public MControlFont {
public:
    MProgress(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;

    // Skin files stretched over the control; 0 when they cannot be loaded.
    int SetBackGroundImage(const std::string& file);
    int SetForeGroundImage(const std::string& file);
    // Clamped to 0..maximum.
    void SetProgress(int progress);
    int GetProgress() const { return m_progress; }
    void SetMaxProgress(int maximum);
    int GetMaxProgress() const { return m_max; }
    void EnableShowText(BOOL on);

private:
    ImgResInfo* Load(const std::string& file);

    ImgResInfo* m_back = nullptr;
    ImgResInfo* m_fore = nullptr;
    int m_progress = 0;
    int m_max = 100;
    bool m_showText = false;
};

} // namespace ZKUI
