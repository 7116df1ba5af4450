#pragma once

#include "zkui/controls/base/MControlFont.h"

namespace ZKUI {

// A colour picture with a ring: a click or a drag moves the ring and picks the colour
// the picture shows under it. The colour is read from the control's own rendering of
// the picture, never from the screen, so it is the same on every display server.
class ZKUI_API PicturePalette : public MControlFont {
public:
    enum State { StateIdle = 0, StateOverThumb = 1, StateDragging = 2 };

    PicturePalette(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    int SetImage(const std::string& file, int frames) override;
    int SetImage(UINT resourceId, const char* type, int frames) override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    // Stores the colour and repaints; the ring stays where it is.
    void SetSelectColor(COLORREF colour);
    COLORREF GetSelectColor() const { return m_selected; }
    // Moves the ring to the point (window coordinates, kept on the control) and picks
    // the colour there; nothing happens when the ring is already there.
    virtual void MoveThumbPos(CPoint point);
    // Distance of the point from the control's centre, in whole pixels.
    int GetDistanse(CPoint point) const;
    CRect GetThumbRect() const { return m_thumb; }
    int GetState() const { return m_state; }
    // The colour the picture shows at a point of the window.
    COLORREF ColourAt(CPoint point) const;

protected:
    // The point a pick may use: the nearest point on the picture.
    virtual CPoint KeepOnPicture(CPoint point) const;
    // Where the ring sits after a layout.
    virtual CPoint HomePoint(CRect rect) const;
    void PlaceThumbHome();

private:
    void RenderShown();

    COLORREF m_selected = 0x0000FF;
    CRect m_thumb;
    CPoint m_dragPoint;
    int m_state = StateIdle;
    // The picture as stretched over the control: what is drawn and what a pick reads.
    Image m_shown;
};

} // namespace ZKUI
