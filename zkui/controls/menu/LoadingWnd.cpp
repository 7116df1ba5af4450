/*
 * Runs a layered, non-draggable loading window with a background picture, a spinning animation and
 * a close button in its top-right corner. CreateDlg makes the window. InitUI then builds the
 * controls, lays them out and starts a repeating timer. The animation is either a strip of square
 * frames, stepped on each tick by cropping the MPicture to the current frame, or a CGifPicture
 * that animates itself. A non-empty m_gifFile selects the GIF, and while it is set the timer ticks
 * change nothing. The Load calls made before the window exists only record the file, and InitUI
 * applies it.
 */
#include "zkui/controls/menu/LoadingWnd.h"

#include "platform/core/Log.h"
#include "zkui/controls/button/CImageButton.h"
#include "zkui/controls/picture/CGifPicture.h"
#include "zkui/controls/picture/MPicture.h"
#include "zkui/core/ControlNotify.h"

using namespace Platform::Ui;

namespace ZKUI {
namespace {
constexpr const char* kTitle = "Loading Window";
constexpr const char* kCloseImage = "img_sys_close.png";
constexpr int kCloseSide = 16;
constexpr int kCloseMargin = 8;
constexpr int kAnimationBottomMargin = 14;
constexpr UINT kAnimationId = 2;
constexpr UINT kGifId = 3;
} // namespace

LoadingWnd::LoadingWnd() = default;

const char* LoadingWnd::GetClassNameW() const { return "LoadingWnd"; }

HWND LoadingWnd::CreateDlg(HWND owner, CRect screenRect)
{
    const HWND hwnd = MWindow::Create(owner, kTitle, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_LAYERED, screenRect);
    if (!hwnd)
        Platform::Log(Platform::LogLevel::Error, "zkui", "the loading window cannot be created");
    return hwnd;
}

int LoadingWnd::LoadAnimateImage(const std::string& file, int frames)
{
    // Clearing the GIF name switches back to strip mode, so OnTimer steps frames again and
    // PlaceAnimation sizes the strip.
    m_gifFile.clear();
    if (m_gif)
        m_gif->SetControlVisible(FALSE);
    if (m_picture)
        m_picture->SetControlVisible(TRUE);
    m_animation = file;
    // The count is clamped to at least 1 so that the modulo in OnTimer never divides by zero; 0 or
    // -3 becomes 1, and the frame then stays at 0.
    m_frames = frames > 0 ? frames : 1;
    m_frame = 0;
    // Before InitUI there is no picture, so only m_animation is kept. InitUI loads it later, and 1
    // is reported for now.
    if (!m_picture)
        return 1;
    const int loaded = m_picture->SetImage(file, 1);
    // The new strip restarts at frame 0.
    ShowFrame();
    return loaded;
}

int LoadingWnd::LoadGifImage(const std::string& file)
{
    m_gifFile = file;
    // Before InitUI the name is only stored; InitUI calls ShowGif at its end when m_gifFile is
    // set.
    if (!m_picture)
        return 1;
    return ShowGif();
}

int LoadingWnd::ShowGif()
{
    // The GIF control is created on first use and reused by later loads.
    if (!m_gif)
        m_gif = dynamic_cast<CGifPicture*>(CreateControl("CGifPicture", kGifId, CRect()));
    if (!m_gif)
        return 0;
    // When decoding fails, 0 is returned and the visibility of the controls is left as it was.
    if (!m_gif->SetImage(m_gifFile, 1)) {
        Platform::Log(Platform::LogLevel::Warning, "zkui", "loading animation \"%s\" cannot be decoded", m_gifFile.c_str());
        return 0;
    }
    m_picture->SetControlVisible(FALSE);
    m_gif->SetControlVisible(TRUE);
    // The layout is redone here because the GIF's own size replaces the square strip frame.
    RECT client {};
    GetClientRect(&client);
    PlaceAnimation(CRect(client));
    return 1;
}

void LoadingWnd::InitUI(CRect client)
{
    m_paintManager.EnableWndDrag(FALSE);
    m_paintManager.SetLayeredWindow(TRUE);
    if (!m_paintManager.LoadBKImage(m_backImage))
        Platform::Log(Platform::LogLevel::Warning, "zkui", "loading background \"%s\" cannot be loaded", m_backImage.c_str());
    m_paintManager.SetBackMode(1, 8);
    // The picture starts with an empty rectangle; UISize positions it once its image is loaded on
    // the next lines.
    m_picture = dynamic_cast<MPicture*>(CreateControl("MPicture", kAnimationId, CRect()));
    if (m_picture) {
        m_picture->SetShowMode(5);
        m_picture->SetImage(m_animation, 1);
    }
    if (auto* close = dynamic_cast<CImageButton*>(CreateControl("CImageButton", kCloseId, CRect())))
        close->SetImage(kCloseImage, 4);
    // Layout comes after SetImage, because PlaceAnimation takes the frame size from the loaded
    // image.
    UISize(client);
    ShowFrame();
    // The timer runs in both modes; OnTimer ignores it while a GIF is shown.
    SetTimer(kAnimationTimer, kFrameMs);
    // ShowGif runs last so that it hides the strip laid out above and places the GIF instead.
    if (m_picture && !m_gifFile.empty())
        ShowGif();
}

void LoadingWnd::UISize(CRect client)
{
    // The close button is a kCloseSide square inset kCloseMargin from the top-right corner; with
    // client right 200 and top 0 it gets (176, 8, 192, 24).
    if (MControl* close = GetControl(kCloseId))
        close->SetRect(CRect(client.right - kCloseMargin - kCloseSide, client.top + kCloseMargin,
            client.right - kCloseMargin, client.top + kCloseMargin + kCloseSide));
    PlaceAnimation(client);
}

// The animation sits centred above the bottom margin, one square frame of the strip or
// the GIF at its own size.
void LoadingWnd::PlaceAnimation(CRect client)
{
    MControl* animation = m_picture;
    CSize size;
    if (!m_gifFile.empty() && m_gif) {
        animation = m_gif;
        size = m_gif->GetPictureSize();
    } else if (m_picture && m_picture->GetImage()) {
        // A strip frame is a square with the strip's height; a 384x48 strip gives 48x48.
        size = CSize(m_picture->GetImageSize().cy, m_picture->GetImageSize().cy);
    }
    if (!animation || size.cx <= 0 || size.cy <= 0)
        return;
    // With client left 0, width 200, bottom 150 and a 48x48 animation, left is 76, top is 150 - 14
    // - 48 = 88, and bottom is 136.
    const int left = client.left + (client.Width() - size.cx) / 2;
    animation->SetRect(CRect(left, client.bottom - kAnimationBottomMargin - size.cy, left + size.cx,
        client.bottom - kAnimationBottomMargin));
}

void LoadingWnd::ShowFrame()
{
    if (!m_picture || !m_picture->GetImage())
        return;
    // Frame n of the strip starts at x = n * side; with side 48, frame 3 is cropped to (144, 0,
    // 192, 48).
    const int side = m_picture->GetImageSize().cy;
    m_picture->SetCustomRect(CRect(m_frame * side, 0, m_frame * side + side, side));
    m_picture->UpdateControl();
}

void LoadingWnd::OnTimer(UINT id)
{
    // In GIF mode the GIF control keeps its own frame times, so ticks are dropped.
    if (id != kAnimationTimer || !m_gifFile.empty())
        return;
    // The frame index wraps; with 8 frames, 7 goes to 0.
    m_frame = (m_frame + 1) % m_frames;
    ShowFrame();
}

LRESULT LoadingWnd::OnMessage(UINT id, UINT code, WPARAM, LPARAM)
{
    // Only a click on the close button closes the window; every other notification is answered
    // with 0.
    if (id == kCloseId && code == MCTL_CLICKED)
        DoClose();
    return 0;
}

} // namespace ZKUI
