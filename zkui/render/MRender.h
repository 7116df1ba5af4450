#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace ZKUI {

// The drawing toolbox: the only code of the library that talks to cairo and pango.
// Every coordinate is in logical pixels; a surface's device scale (HiDPI) is honoured
// by cairo, so the same calls stay sharp at 200 %.
class ZKUI_API MRender {
public:
    // Images. Files and byte blocks hold PNG; null (and a log line) on failure.
    static Image LoadImageFromFile(const std::string& path);
    // The same decoding without the log line, for a caller that reports failures itself.
    static Image DecodeImageFile(const std::string& path);
    static Image LoadImageFromMemory(const unsigned char* data, size_t size);
    static CSize GetImageSize(const Image& image);
    // An ARGB32 image of width × height logical pixels at the given device scale.
    static Image CreateARGB32Bitmap(int width, int height, double scale = 1.0);
    static double GetScale(const Image& image);
    // Shares a surface someone else made (the window's paint surface).
    static Image WrapSurface(cairo_surface_t* surface);
    static int SaveBitmapToFile(const Image& image, const std::string& path);

    // Straight ARGB of one logical pixel (its top-left device pixel); 0 outside.
    static ARGB GetPixel(const Image& image, int x, int y);

    // Contexts on an image; the caller frees them with FreeDC.
    static HDC CreateDC(const Image& image);
    static void FreeDC(HDC dc);
    // The device scale of the surface under dc.
    static double GetDCScale(HDC dc);
    // Limits drawing to rect until RestoreClip.
    static void ClipRect(HDC dc, const CRect& rect);
    // Limits drawing to the union of the rectangles until RestoreClip.
    static void ClipRects(HDC dc, std::span<const CRect> rects);
    static void RestoreClip(HDC dc);
    // Whether drawing on dc reaches every pixel of rect, i.e. its clip takes all of rect.
    static bool ClipCovers(HDC dc, const CRect& rect);
    // The whole pixels of rect that drawing on dc reaches, as rectangles that do not
    // overlap (into is emptied first).
    static void ClipPartsWithin(HDC dc, const CRect& rect, std::vector<CRect>& into);
    // Limits drawing to rect and moves the origin to origin until RestoreClip.
    static void ClipRectAt(HDC dc, const CRect& rect, CPoint origin);

    // The source part of an image stretched into dest.
    static void DrawImage(HDC dc, const Image& image, const CRect& dest, int srcX, int srcY, int srcW, int srcH,
        double alpha = 1.0);
    // Nine-grid: corner squares unscaled, edges stretched along their length, the centre
    // both ways.
    static void DrawImageFrame(HDC dc, const Image& image, const CRect& dest, int srcX, int srcY, int srcW, int srcH,
        int corner);
    static void DrawImageFrameMID(HDC dc, const Image& image, const CRect& dest, int srcX, int srcY, int srcW, int srcH,
        int left, int top, int right, int bottom);
    // Copies the pixels of source at (srcX, srcY) into dest as they are (no blending).
    static void BitBlt(HDC dc, const CRect& dest, const Image& source, int srcX, int srcY);
    // Copies what the surface under dc shows at from into image at to (same size).
    static void CopyFromDC(HDC dc, const CRect& from, const Image& image, CPoint to);
    // The same for several rectangles of image at once; what the surface under dc shows
    // at origin lands at the image's (0, 0).
    static void CopyFromDC(HDC dc, CPoint origin, const Image& image, std::span<const CRect> rects);

    // Makes a colour never equal pure black: a zero RGB becomes 1.
    static void CheckAlphaColor(COLORREF& colour);
    // Opaque fill (the old background-colour fill).
    static void FillSolidRect(HDC dc, const CRect& rect, COLORREF colour);
    // Blends an ARGB colour over rect.
    static void DrawColor(HDC dc, const CRect& rect, ARGB colour);
    // Sets every pixel of rect to colour, alpha included (0: transparent).
    static void ReplaceRect(HDC dc, const CRect& rect, ARGB colour);
    static void DrawGradient(HDC dc, const CRect& rect, ARGB from, ARGB to, bool vertical);
    static void DrawRectangle(HDC dc, const CRect& rect, ARGB colour, int width = 1);
    // A 1-pixel dotted outline inside rect.
    static void DrawDottedRectangle(HDC dc, const CRect& rect, ARGB colour);
    static void DrawLine(HDC dc, CPoint from, CPoint to, ARGB colour, int width = 1);
    // The outline of the ellipse inscribed in rect, anti-aliased.
    static void DrawEllipse(HDC dc, const CRect& rect, ARGB colour, int width = 1);
    static void DrawRoundRectange(HDC dc, int x, int y, int width, int height, int radius, ARGB colour, int lineWidth,
        bool fill, ARGB fillColour);

    // Text laid out in rect with the alignments, wrapped at its width unless wrap is
    // off (then one line, cut at the rect); Chinese and other scripts fall back through
    // fontconfig to an installed font that has the glyphs.
    static void DrawTextW(HDC dc, const CRect& rect, const std::string& text, ARGB colour, const TextFont& font,
        int align, int vAlign, bool wrap = true);
    // Size of the laid-out text; width > 0 wraps at that width.
    static CSize GetTextBounds(const TextFont& font, const std::string& text, int width = 0);
    // Top-left point that aligns an item of itemW × itemH inside rect.
    static CPoint GetOriginPoint(const CRect& rect, int itemW, int itemH, int align, int vAlign);

    // Layered windows: pixels of rect with alpha 0 but a colour get alpha 255.
    static void RepairLayeredAlpha(const Image& surface, const CRect& rect);
};

} // namespace ZKUI
