/*
 * DrawnPopup creates its pop-up window on demand and ties it to an owner object through a window
 * property. DrawnPopupPaint brackets one WM_PAINT, pairing BeginPaint with EndPaint and providing
 * a drawing context over the window surface.
 */
#include "zkui/paint/DrawnPopup.h"

#include "platform/ui/WindowSystem.h"
#include "zkui/core/Manager.h"
#include "zkui/render/MRender.h"

namespace Ui = Platform::Ui;

namespace ZKUI {

DrawnPopup::~DrawnPopup()
{
    if (!IsLive())
        return;
    // The owner object is going: the window's last messages must not reach it.
    Ui::RemoveProp(m_hwnd, m_selfProperty);
    Ui::DestroyWindow(m_hwnd);
}

bool DrawnPopup::IsLive() const { return m_hwnd && Ui::IsWindow(m_hwnd); }

bool DrawnPopup::Ensure(void* self, DWORD exStyle, const char* title, HWND owner)
{
    if (IsLive())
        return true;
    // The class is registered only when no class of that name exists yet, so pop-ups sharing a
    // name register it once.
    if (!Ui::GetClassInfo(m_className, nullptr))
        Ui::RegisterClass({ m_className, m_proc, 0, Ui::CursorShape::Arrow });
    m_hwnd = Ui::CreateWindowEx(exStyle, m_className, title, Ui::WS_POPUP, 0, 0, 1, 1, owner, 0, nullptr, nullptr);
    if (!m_hwnd)
        return false;
    Ui::SetProp(m_hwnd, m_selfProperty, reinterpret_cast<intptr_t>(self));
    return true;
}

void* DrawnPopup::Self(HWND hwnd, const char* selfProperty)
{
    return reinterpret_cast<void*>(Ui::GetProp(hwnd, selfProperty));
}

TextFont DrawnPopupFont(int size)
{
    const std::string face = Manager::GetFontName();
    // An empty library font name falls back to "Sans".
    return { face.empty() ? "Sans" : face, size, FontStyleRegular };
}

DrawnPopupPaint::DrawnPopupPaint(HWND hwnd) : m_hwnd(hwnd)
{
    // When BeginPaint fails no DC is made, so the object tests false and the destructor skips both
    // FreeDC and EndPaint.
    if (!Ui::BeginPaint(m_hwnd, &m_paint))
        return;
    RECT client;
    Ui::GetClientRect(m_hwnd, &client);
    m_client = CRect(client);
    m_surface = MRender::WrapSurface(m_paint.surface);
    m_dc = MRender::CreateDC(m_surface);
}

DrawnPopupPaint::~DrawnPopupPaint()
{
    if (!m_dc)
        return;
    MRender::FreeDC(m_dc);
    Ui::EndPaint(m_hwnd, &m_paint);
}

} // namespace ZKUI
