#pragma once

#include "zkui/controls/base/MControl.h"
#include "zkui/render/ImgResInfo.h"

#include <string>

namespace ZKUI {

// The base of every control that shows a text or a skin: the look settings (title,
// font, colour, alignment) and the skin strip whose frames the control's states pick.
class ZKUI_API MControlFont : public MControl {
public:
    MControlFont(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;

    virtual void SetTextFont(const std::string& face);
    virtual void SetTextColor(ARGB colour);
    // A host resource (registered PNG) as the skin; 0 when it cannot be loaded.
    virtual int SetImage(UINT resourceId, const char* type, int frames);
    // A file of the skin folder as the skin; 0 when it cannot be loaded (the control
    // keeps drawing without it).
    virtual int SetImage(const std::string& file, int frames);
    virtual void SetControlTitle(const std::string& title);
    virtual std::string GetControlTitle();

    void SetTitle(const std::string& title) { SetControlTitle(title); }
    std::string GetTitle() { return GetControlTitle(); }
    void SetFont(const std::string& face, int size, int style);
    const std::string& GetTextFont() const { return m_font.face; }
    void SetFontWidth(int size) { m_font.size = size; }
    int GetFontWidth() const { return m_font.size; }
    void SetFontStyle(int style) { m_font.style = style; }
    int GetFontStyle() const { return m_font.style; }
    ARGB GetTextColor() const { return m_textColor; }
    void SetAlignment(int align);
    int GetAlignment() const { return m_align; }
    void SetVAlignment(int vAlign);
    int GetVAlignment() const { return m_vAlign; }
    void SetTextRenderingHint(int hint) { m_renderingHint = hint; }
    int GetTextRenderingHint() const { return m_renderingHint; }
    void SetImageCount(int frames) { m_imageCount = frames; }
    int GetImageCount() const { return m_imageCount; }
    // Size of one frame of the skin.
    CSize GetImageSize() const { return { m_frameWidth, m_frameHeight }; }
    std::string GetImagePath() const { return m_image ? m_image->name : std::string(); }
    const ImgResInfo* GetImage() const { return m_image; }
    // The font to draw with: the control's face resolved through the window's private
    // and installed fonts (empty face when there is none).
    TextFont GetDrawFont();

protected:
    // Draws frame of the skin stretched over dest; nothing without a skin.
    void DrawImageFrame(HDC dc, const CRect& dest, int frame);
    void RepaintWithNewCache();
    int TakeImage(ImgResInfo* image);

    std::string m_title;
    TextFont m_font;
    ARGB m_textColor = 0xFEFEFEFE;
    int m_align = AlignLeft;
    int m_vAlign = VAlignCenter;
    int m_renderingHint = 5;
    ImgResInfo* m_image = nullptr;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_imageCount = 4;
};

} // namespace ZKUI
