/*
 * Runs a modal drag. The source window takes the mouse capture, a click-through pop-up shows the
 * picture centred on the pointer, and a local message loop moves it until the left button goes up
 * or Escape or the right button ends it. On a release, the nearest registered window under the
 * pointer gets a move, a release and STM_SETIMAGE with the picture. Windows join and leave the
 * drop registry through RegisterTarget and RevokeTarget.
 */
#include "zkui/paint/DragDrop.h"

#include "platform/core/Log.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/render/MRender.h"

#include <map>

namespace Ui = Platform::Ui;

namespace ZKUI::DragDrop {
namespace {

constexpr const char* kImageClass = "ZKUIDragImage";
constexpr const char* kPictureProperty = "zkui.drag.picture";
// The picture is shown a little transparent, so the target stays visible under it.
constexpr double kImageAlpha = 0.7;

std::map<HWND, PaintManager*>& Targets()
{
    static std::map<HWND, PaintManager*> targets;
    return targets;
}

// Paints only on WM_PAINT. It reads the picture through the window property set by
// CreateImageWindow, replaces the area with 0, then draws the picture at kImageAlpha.
LRESULT ImageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != Ui::WM_PAINT)
        return Ui::DefWindowProc(hwnd, msg, wParam, lParam);
    const auto* picture = reinterpret_cast<const Image*>(Ui::GetProp(hwnd, kPictureProperty));
    Ui::PAINTSTRUCT paint;
    if (Ui::BeginPaint(hwnd, &paint) && picture) {
        const Image surface = MRender::WrapSurface(paint.surface);
        HDC dc = MRender::CreateDC(surface);
        const CSize size = MRender::GetImageSize(*picture);
        MRender::ReplaceRect(dc, CRect(0, 0, size.cx, size.cy), 0);
        MRender::DrawImage(dc, *picture, CRect(0, 0, size.cx, size.cy), 0, 0, size.cx, size.cy, kImageAlpha);
        MRender::FreeDC(dc);
    }
    Ui::EndPaint(hwnd, &paint);
    return 0;
}

// The pop-up that carries the picture under the pointer; click-through, so the window
// under the pointer is always the one below it.
HWND CreateImageWindow(HWND owner, const Image& picture)
{
    Ui::WindowClass existing;
    if (!Ui::GetClassInfo(kImageClass, &existing))
        Ui::RegisterClass({ kImageClass, ImageProc, 0, Ui::CursorShape::Arrow });
    const CSize size = MRender::GetImageSize(picture);
    // A zero-sized picture still gets a 1 by 1 window, since each side is at least 1.
    const HWND hwnd = Ui::CreateWindowEx(
        Ui::WS_EX_LAYERED | Ui::WS_EX_TRANSPARENT | Ui::WS_EX_TOPMOST | Ui::WS_EX_NOACTIVATE | Ui::WS_EX_TOOLWINDOW,
        kImageClass, "", Ui::WS_POPUP, 0, 0, std::max(1, size.cx), std::max(1, size.cy), owner, 0, nullptr, nullptr);
    if (hwnd)
        Ui::SetProp(hwnd, kPictureProperty, reinterpret_cast<intptr_t>(&picture));
    return hwnd;
}

void PlaceImage(HWND image, const Image& picture, POINT pointer)
{
    if (!image)
        return;
    const CSize size = MRender::GetImageSize(picture);
    // Centres the pop-up on the pointer and keeps its size: a 40 by 20 picture at (100, 50) is
    // placed at (80, 40).
    Ui::SetWindowPos(image, nullptr, pointer.x - size.cx / 2, pointer.y - size.cy / 2, 0, 0,
        Ui::SWP_NOSIZE | Ui::SWP_NOZORDER | Ui::SWP_NOACTIVATE | Ui::SWP_SHOWWINDOW);
}

HWND TargetAt(POINT screen)
{
    // Walks from the window under the point up through its parents, so a drop on a child window
    // reaches its registered ancestor.
    for (HWND hwnd = Ui::WindowFromPoint(screen); hwnd; hwnd = Ui::GetParent(hwnd))
        if (Targets().count(hwnd))
            return hwnd;
    return nullptr;
}

HWND Drop(POINT screen, const Image& picture)
{
    const HWND target = TargetAt(screen);
    if (!target)
        return nullptr;
    POINT client = screen;
    Ui::ScreenToClient(target, &client);
    // The control under the drop point sees a release, as if the press had been there;
    // the move first makes it the window's hover control, which releases go to.
    Ui::SendMessage(target, Ui::WM_MOUSEMOVE, 0, Ui::MAKELPARAM(client.x, client.y));
    Ui::SendMessage(target, Ui::WM_LBUTTONUP, 0, Ui::MAKELPARAM(client.x, client.y));
    if (picture)
        Ui::SendMessage(target, STM_SETIMAGE, kImageBitmap, reinterpret_cast<LPARAM>(picture.get()));
    return target;
}

} // namespace

void RegisterTarget(HWND hwnd, PaintManager* manager) { Targets()[hwnd] = manager; }

void RevokeTarget(HWND hwnd) { Targets().erase(hwnd); }

HWND Run(HWND source, const Image& picture)
{
    Ui::SetCapture(source);
    const HWND image = picture ? CreateImageWindow(source, picture) : nullptr;
    POINT pointer {};
    Ui::GetCursorPos(&pointer);
    PlaceImage(image, picture, pointer);
    HWND dropped = nullptr;
    Ui::MSG msg;
    bool running = true;
    // GetMessage returns false on WM_QUIT, which also ends the loop.
    while (running && Ui::GetMessage(&msg, nullptr, 0, 0)) {
        switch (msg.message) {
        case Ui::WM_MOUSEMOVE:
            Ui::GetCursorPos(&pointer);
            PlaceImage(image, picture, pointer);
            break;
        case Ui::WM_LBUTTONUP:
            Ui::GetCursorPos(&pointer);
            running = false;
            if (image)
                Ui::ShowWindow(image, Ui::SW_HIDE);
            Ui::ReleaseCapture();
            dropped = Drop(pointer, picture);
            break;
        case Ui::WM_KEYDOWN:
            // Any other key is swallowed without being dispatched; Escape ends the drag with no
            // drop.
            running = msg.wParam != Ui::VK_ESCAPE;
            break;
        case Ui::WM_RBUTTONDOWN:
            running = false;
            break;
        default:
            Ui::TranslateMessage(&msg);
            Ui::DispatchMessage(&msg);
            break;
        }
    }
    // The loop consumed the quit message, so it is posted again with its exit code for the outer
    // loop.
    if (msg.message == Ui::WM_QUIT)
        Ui::PostQuitMessage(static_cast<int>(msg.wParam));
    // Every path other than a release still holds the capture, and it is released here.
    if (Ui::GetCapture() == source)
        Ui::ReleaseCapture();
    if (image)
        Ui::DestroyWindow(image);
    return dropped;
}

} // namespace ZKUI::DragDrop
