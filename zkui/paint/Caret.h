#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/render/RenderTypes.h"

namespace ZKUI {

class MRichEdit;

// The window's one text caret: a picture (or a solid bar without one) at a position,
// owned by the control that placed it, blinking while shown. Painting draws it over
// the controls in its visible phase.
class Caret {
public:
    static constexpr ARGB kSolidColour = 0xFFE6E6E6;

    // A new caret replaces the old one, hidden, at the origin and without an owner.
    void Create(Image bitmap, int width, int height);
    void Destroy();
    bool Exists() const { return m_exists; }
    // Showing starts a blink cycle in the visible phase; false for no caret.
    bool Show(bool show);
    bool IsShown() const { return m_shown; }
    // Moving restarts the visible phase, so a caret that follows typing stays seen.
    bool SetPos(MRichEdit* owner, CPoint point);
    MRichEdit* Owner() const { return m_owner; }
    // Flips the blink phase; false when nothing changes on the screen.
    bool Blink();
    bool IsVisiblePhase() const { return m_visiblePhase; }
    CRect Rect() const;
    void Draw(HDC dc) const;

private:
    Image m_bitmap;
    CSize m_size;
    CPoint m_pos;
    MRichEdit* m_owner = nullptr;
    bool m_exists = false;
    bool m_shown = false;
    bool m_visiblePhase = false;
};

} // namespace ZKUI
