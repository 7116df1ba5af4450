#include "zkui/controls/menu/LoadingWnd.h"

#include "platform/core/Log.h"
#include "zkui/controls/button/CImageButton.h"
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
    m_animation = file;
    m_frames = frames > 0 ? frames : 1;
    m_frame = 0;
    if (!m_picture)
        return 1;
    const int loaded = m_picture->SetImage(file, 1);
    ShowFrame();
    return loaded;
}

void LoadingWnd::InitUI(CRect client)
{
    m_paintManager.EnableWndDrag(FALSE);
    m_paintManager.SetLayeredWindow(TRUE);
    if (!m_paintManager.LoadBKImage(m_backImage))
        Platform::Log(Platform::LogLevel::Warning, "zkui", "loading background \"%s\" cannot be loaded", m_backImage.c_str());
    m_paintManager.SetBackMode(1, 8);
    m_picture = dynamic_cast<MPicture*>(CreateControl("MPicture", kAnimationId, CRect()));
    if (m_picture) {
        m_picture->SetShowMode(5);
        m_picture->SetImage(m_animation, 1);
    }
    if (auto* close = dynamic_cast<CImageButton*>(CreateControl("CImageButton", kCloseId, CRect())))
        close->SetImage(kCloseImage, 4);
    UISize(client);
    ShowFrame();
    SetTimer(kAnimationTimer, kFrameMs);
}

void LoadingWnd::UISize(CRect client)
{
    if (MControl* close = GetControl(kCloseId))
        close->SetRect(CRect(client.right - kCloseMargin - kCloseSide, client.top + kCloseMargin,
            client.right - kCloseMargin, client.top + kCloseMargin + kCloseSide));
    if (!m_picture || !m_picture->GetImage())
        return;
    const int side = m_picture->GetImageSize().cy;
    const int left = client.left + (client.Width() - side) / 2;
    m_picture->SetRect(CRect(left, client.bottom - kAnimationBottomMargin - side, left + side,
        client.bottom - kAnimationBottomMargin));
}

void LoadingWnd::ShowFrame()
{
    if (!m_picture || !m_picture->GetImage())
        return;
    const int side = m_picture->GetImageSize().cy;
    m_picture->SetCustomRect(CRect(m_frame * side, 0, m_frame * side + side, side));
    m_picture->UpdateControl();
}

void LoadingWnd::OnTimer(UINT id)
{
    if (id != kAnimationTimer)
        return;
    m_frame = (m_frame + 1) % m_frames;
    ShowFrame();
}

LRESULT LoadingWnd::OnMessage(UINT id, UINT code, WPARAM, LPARAM)
{
    if (id == kCloseId && code == MCTL_CLICKED)
        DoClose();
    return 0;
}

} // namespace ZKUI
