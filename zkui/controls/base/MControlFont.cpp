/*
 * Holds the text and skin settings that derived controls draw with, and turns some changes into a
 * repaint. Setting the title, alignment or a skin goes through RepaintWithNewCache, which sends
 * the control's own rect to OnControlUpdate with the cache invalidated. The face, colour and
 * SetFont setters only store the value. A skin comes from the paint manager by resource id or
 * file, and TakeImage copies its frame size and count so drawing can cut one frame from the
 * horizontal strip.
 */
#include "zkui/controls/base/MControlFont.h"

#include "zkui/core/Manager.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

MControlFont::MControlFont(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControl(parent, id, rect, visible, enabled), m_title(title)
{
    // The defaults come from the Manager's globals; SetFont or SetFontWidth override them for one
    // control.
    m_font.face = Manager::GetFontName();
    m_font.size = Manager::m_fontwidth;
}

const char* MControlFont::GetClassNameW() const { return "MControlFont"; }

void MControlFont::RepaintWithNewCache()
{
    // A hidden control stores the change without asking for a repaint.
    if (m_visible)
        OnControlUpdate(m_rect, TRUE, this);
}

void MControlFont::SetTextFont(const std::string& face) { m_font.face = face; }

void MControlFont::SetTextColor(ARGB colour) { m_textColor = colour; }

int MControlFont::TakeImage(ImgResInfo* image)
{
    if (!image)
        return 0;
    // The frame size and count are copied so the getters work from the control; SetImageCount may
    // later replace the count.
    m_image = image;
    m_frameWidth = image->frameWidth;
    m_frameHeight = image->frameHeight;
    m_imageCount = image->frames;
    RepaintWithNewCache();
    return 1;
}

int MControlFont::SetImage(UINT resourceId, const char*, int frames)
{
    // Without a paint manager nothing can be loaded and 0 is returned; the type argument is
    // ignored and "PNG" is always requested.
    return m_manager ? TakeImage(m_manager->AddImgResInfo(resourceId, "PNG", frames, TRUE)) : 0;
}

int MControlFont::SetImage(const std::string& file, int frames)
{
    return m_manager ? TakeImage(m_manager->AddImgResInfo(file, frames)) : 0;
}

void MControlFont::SetControlTitle(const std::string& title)
{
    m_title = title;
    RepaintWithNewCache();
}

std::string MControlFont::GetControlTitle() { return m_title; }

void MControlFont::SetFont(const std::string& face, int size, int style)
{
    m_font = { face, size, style };
}

void MControlFont::SetAlignment(int align)
{
    m_align = align;
    RepaintWithNewCache();
}

void MControlFont::SetVAlignment(int vAlign)
{
    m_vAlign = vAlign;
    RepaintWithNewCache();
}

TextFont MControlFont::GetDrawFont()
{
    TextFont font = m_font;
    // The face is mapped through the manager's temporary fonts; without a manager the stored face
    // is used as is.
    font.face = m_manager ? m_manager->FindTempFont(m_font.face) : m_font.face;
    return font;
}

void MControlFont::DrawImageFrame(HDC dc, const CRect& dest, int frame)
{
    // A zero-width frame would give every source box no width, so it is treated like having no
    // skin.
    if (!m_image || m_image->frameWidth <= 0)
        return;
    // Frames lie side by side: frame 2 of a strip with 20-pixel frames starts at x = 40, and its
    // source box is one frame wide and one frame tall.
    MRender::DrawImage(dc, m_image->image, dest, frame * m_image->frameWidth, 0, m_image->frameWidth, m_image->frameHeight);
}

} // namespace ZKUI
