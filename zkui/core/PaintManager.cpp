/*
 * Runs the client area of one window for a tree of drawn controls. Init binds it to a window
 * handle and an MWindow; OnWindowMessage then offers each message to the controls first and
 * otherwise sends input to the InputRouter, paints through the WindowPainter, and routes timer
 * ticks to the caret, the overlay or ControlTimers. Controls ask for repaints through
 * OnControlUpdate, which also marks the controls drawn above them dirty, and any change of
 * background marks every control dirty. Controls, images, timers and helper windows are released
 * in DestroyData on WM_NCDESTROY, and much of the class does nothing until Init has run.
 */
#include "zkui/core/PaintManager.h"

#include "platform/core/Files.h"
#include "platform/core/KnownFolders.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/controls/base/MControl.h"
#include "zkui/core/MWindow.h"
#include "zkui/core/Manager.h"
#include "zkui/paint/Caret.h"
#include "zkui/paint/ControlFactory.h"
#include "zkui/paint/ControlTimers.h"
#include "zkui/paint/ControlTree.h"
#include "zkui/paint/DragDrop.h"
#include "zkui/paint/InputRouter.h"
#include "zkui/paint/MAirBladder.h"
#include "zkui/paint/MShadow.h"
#include "zkui/paint/Overlay.h"
#include "zkui/paint/OverlayPainter.h"
#include "zkui/paint/TooltipWindow.h"
#include "zkui/paint/WindowPainter.h"
#include "zkui/render/MRender.h"
#include "zkui/render/Resources.h"

#include <algorithm>

namespace Ui = Platform::Ui;
using namespace Platform::Ui;

namespace ZKUI {
namespace {

// Looked for under font/ in the application folder; the family constant below is the name the font
// is registered under.
constexpr const char* kPrivateFontFile = "bahnschrift.ttf";
constexpr const char* kPrivateFontFamily = "Bahnschrift Condensed";

// Signed coordinates, so points left of or above the client area stay negative.
CPoint PointOf(LPARAM lParam) { return { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }; }

// A function-local static, so one override is shared by every PaintManager and starts out empty.
std::string& SkinFolderOverride()
{
    static std::string folder;
    return folder;
}

// True only when the overlap of the two rectangles is not empty.
bool Intersects(const CRect& a, const CRect& b)
{
    CRect overlap;
    return overlap.IntersectRect(a, b);
}

// control and the controls it lies in, innermost first.
void LineageOf(MControl* control, std::vector<MControl*>& into)
{
    into.clear();
    // The walk stops at the first parent that isn't an MControl.
    for (MControl* at = control; at; at = dynamic_cast<MControl*>(at->GetParantObject()))
        into.push_back(at);
}

} // namespace

// m_input is built from *m_tree, so m_tree must be constructed first; the timer and overlay
// lambdas read m_hwnd only when they are called, so they use whichever window Init bound.
PaintManager::PaintManager()
    : m_tree(std::make_unique<ControlTree>()),
      m_painter(std::make_unique<WindowPainter>()),
      m_input(std::make_unique<InputRouter>(*this, *m_tree)),
      m_timers(std::make_unique<ControlTimers>(
          [this](UINT id, UINT ms) { return Ui::SetTimer(m_hwnd, id, ms, nullptr) != 0; },
          [this](UINT id) { Ui::KillTimer(m_hwnd, id); })),
      m_overlay(std::make_unique<Overlay>(Overlay::Host {
          [this](UINT id, UINT ms) { Ui::SetTimer(m_hwnd, id, ms, nullptr); },
          [this](UINT id) { Ui::KillTimer(m_hwnd, id); },
          [this](CRect rect) { InvalidateRect(rect, FALSE); },
          [this] { Invalidate(); },
          [this] { return GetClientRect(); },
      })),
      m_caret(std::make_unique<Caret>())
{
}

PaintManager::~PaintManager()
{
    // Stopped here, while OnMTimer is still this class's: a tick must not reach the
    // base class's pure OnMTimer during destruction.
    CMTimer::KillTimer();
    // The controls are owned here; each is deleted only after its input, timer and animation
    // entries are dropped.
    ClearAllControls();
}

// Binding ---------------------------------------------------------------------------

void PaintManager::Init(HWND hwnd, MWindow* window)
{
    // A dead handle leaves the manager uninitialized, so painting and invalidation stay off.
    if (!Ui::IsWindow(hwnd))
        return;
    m_hwnd = hwnd;
    m_window = window;
    DragDrop::RegisterTarget(hwnd, this);
    m_initialized = true;
    SetScrollResID(Resources::kScrollVertical, Resources::kScrollHorizontal);
    AddWindowFonts(m_fonts);
}

void PaintManager::AddWindowFonts(FontRegistry& fonts)
{
    const std::string privateFont = Platform::ApplicationFolder() + "font/" + kPrivateFontFile;
    // The private font is optional: a missing file only skips it, and the semibold resource font
    // is added in any case.
    if (Platform::PathExists(privateFont))
        fonts.AddTempFont(kPrivateFontFamily, privateFont);
    fonts.AddGDITempFont(Resources::kOpenSansSemibold);
}

void PaintManager::DestroyData()
{
    // m_initialized makes a repeated call do nothing; the destructor frees the controls on its
    // own.
    if (!m_initialized)
        return;
    // Revoked while m_hwnd still names the window.
    DragDrop::RevokeTarget(m_hwnd);
    m_painter->SetBackImage({});
    CMTimer::KillTimer();
    // The animation tick and the per-control window timers stop before the controls they would
    // call are deleted.
    m_animationTimer = 0;
    ClearTimers();
    ClearAllControls();
    m_images.Clear();
    m_tooltip.reset();
    m_airBladder.reset();
    m_shadow.reset();
    m_caret->Destroy();
    m_initialized = false;
}

HWND PaintManager::GetToolTipWnd() const { return m_tooltip ? m_tooltip->Handle() : nullptr; }

CRect PaintManager::GetClientRect() const
{
    RECT rect {};
    // When GetClientRect fails, the zeroed rect comes back.
    Ui::GetClientRect(m_hwnd, &rect);
    return rect;
}

CSize PaintManager::GetClientSize() const { return GetClientRect().Size(); }

CRect PaintManager::GetWindowRect() const
{
    RECT rect {};
    Ui::GetWindowRect(m_hwnd, &rect);
    return rect;
}

LRESULT PaintManager::SendMessageW(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Ui::SendMessage(m_hwnd, msg, wParam, lParam);
}

BOOL PaintManager::PostMessageW(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Ui::PostMessage(m_hwnd, msg, wParam, lParam);
}

// Messages --------------------------------------------------------------------------

LRESULT PaintManager::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The shadow sees every message first, whatever the controls then do with it.
    if (m_shadow)
        m_shadow->OnParentMessage(msg, wParam);
    {
        // Held while the controls are asked; the first control that returns non-zero ends the
        // message with 0, before the switch below runs.
        std::lock_guard lock(m_tree->ControlLock());
        for (MControl* control : m_tree->Controls())
            if (control->OnWindowMessage(msg, wParam, lParam))
                return 0;
    }
    const UINT flags = static_cast<UINT>(wParam);
    LRESULT handled = 0;
    switch (msg) {
    case WM_PAINT:
        handled = OnPaint();
        break;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // A limit applies only when both of its sides are positive; for example, a minimum of 400
        // by 0 changes nothing.
        if (m_minSize.cx > 0 && m_minSize.cy > 0)
            info->ptMinTrackSize = { m_minSize.cx, m_minSize.cy };
        if (m_maxSize.cx > 0 && m_maxSize.cy > 0)
            info->ptMaxTrackSize = info->ptMaxSize = { m_maxSize.cx, m_maxSize.cy };
        return 1;
    }
    // Answered as handled, with 1, without doing anything.
    case WM_CREATE:
    case WM_DESTROY:
    case WM_SIZE:
    case WM_CHAR:
    case WM_MOUSEHOVER:
        return 1;
    // The last message the window receives; everything bound to it is freed here.
    case WM_NCDESTROY:
        DestroyData();
        return 1;
    case WM_NCACTIVATE:
        handled = OnNcActivate(static_cast<BOOL>(wParam));
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        handled = m_input->OnKeyDown(flags);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        break;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // Reflected to the child window that sent it, so it can handle its own.
        return lParam ? Ui::SendMessage(reinterpret_cast<HWND>(lParam), msg + 0x2000, wParam, lParam) : 0;
    case WM_TIMER:
        // Returns 0 whatever OnTimer does, unlike the input cases.
        OnTimer(flags);
        return 0;
    case WM_MOUSEMOVE:
        handled = m_input->OnMouseMove(flags, PointOf(lParam));
        break;
    case WM_MOUSELEAVE:
        handled = m_input->OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
        handled = m_input->OnLButtonDown(flags, PointOf(lParam));
        break;
    case WM_LBUTTONUP:
        handled = m_input->OnLButtonUp(flags, PointOf(lParam));
        break;
    case WM_LBUTTONDBLCLK:
        handled = m_input->OnLButtonDblClk(flags, PointOf(lParam));
        break;
    case WM_RBUTTONDOWN:
        handled = m_input->OnRButtonDown(flags, PointOf(lParam));
        break;
    case WM_RBUTTONUP:
        handled = m_input->OnRButtonUp(flags, PointOf(lParam));
        break;
    case WM_RBUTTONDBLCLK:
        handled = m_input->OnRButtonDblClk(flags, PointOf(lParam));
        break;
    case WM_MOUSEWHEEL: {
        // Wheel coordinates arrive in screen space, unlike the other mouse messages, so they are
        // turned into client coordinates first.
        POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        Ui::ScreenToClient(m_hwnd, &point);
        handled = m_input->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point);
        break;
    }
    default:
        break;
    }
    // Any non-zero handler result becomes 1.
    return handled ? 1 : 0;
}

int PaintManager::PreTranslateMessage(MSG* msg)
{
    // Only messages for this manager's own window are looked at; those of child windows pass
    // untouched.
    if (!msg || !m_initialized || msg->hwnd != m_hwnd)
        return 0;
    // Tab moves focus through the InputRouter and is swallowed only when it did so.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
        return m_input->OnTab() ? 1 : 0;
    // A press anywhere hides a tooltip that is up, as the pointer is busy elsewhere.
    if (m_tooltip && (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MOUSEWHEEL))
        m_tooltip->Deactivate();
    return 0;
}

// Controls --------------------------------------------------------------------------

MControl* PaintManager::CreateControl(int kind, MObject* parent, const std::string& className, UINT id, CRect rect,
    const std::string& title, int a, int b)
{
    MControl* control = ControlFactory::Create(ControlFactory::Scope::Dialog, parent, className, id, rect, title, a, b);
    // A null from the factory adds nothing to the tree.
    if (!control)
        return nullptr;
    // The manager is set before InitControl, so initialisation can already reach it; from then on
    // the tree holds the control and this class deletes it.
    control->SetManager(this);
    control->InitControl(this);
    // kind 0 makes an area, and any other value a plain control.
    m_tree->Add(control, kind == 0);
    return control;
}

MControl* PaintManager::CreateControl(MObject* parent, const std::string& className, UINT id, CRect rect,
    const std::string& title, int a, int b)
{
    return CreateControl(1, parent, className, id, rect, title, a, b);
}

MControl* PaintManager::CreateArea(MObject* parent, const std::string& className, UINT id, CRect rect,
    const std::string& title, int a, int b)
{
    return CreateControl(0, parent, className, id, rect, title, a, b);
}

void PaintManager::AddControl(MControl* control, bool area)
{
    if (!control)
        return;
    control->SetManager(this);
    control->InitControl(this);
    m_tree->Add(control, area);
}

MControl* PaintManager::GetControl(UINT id) { return m_tree->Find(id); }

void PaintManager::RemoveControl(MControl* control)
{
    // Only a control that Detach found in the tree is deleted; any other pointer is left alone.
    if (!control || !m_tree->Detach(control))
        return;
    // Forgotten before the delete, so no input, timer or animation entry keeps the pointer.
    ForgetControl(control);
    delete control;
}

void PaintManager::ClearControls()
{
    for (MControl* control : m_tree->TakeControls()) {
        ForgetControl(control);
        delete control;
    }
}

void PaintManager::ClearAreaControls()
{
    for (MControl* area : m_tree->TakeAreas()) {
        ForgetControl(area);
        delete area;
    }
}

void PaintManager::ClearAllControls()
{
    // Areas go first, then the plain controls.
    ClearAreaControls();
    ClearControls();
}

std::vector<MControl*> PaintManager::GetControls() const { return m_tree->Controls(); }

std::vector<MControl*> PaintManager::GetAreas() const { return m_tree->Areas(); }

void PaintManager::ForgetControl(MControl* control)
{
    m_input->Forget(control);
    m_timers->Kill(control);
    DeleteZKTimer(control);
}

// Painting --------------------------------------------------------------------------

LRESULT PaintManager::OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control)
{
    // The cache is dropped only when there is a control; the repaint itself takes the batch path
    // with a single part.
    if (invalidateCache && control)
        control->SetUpdate(0);
    return OnControlPartsUpdate(std::span(&rect, 1), control);
}

LRESULT PaintManager::OnControlPartsUpdate(std::span<const CRect> parts, MControl* control)
{
    // Before Init, or with no parts, nothing is invalidated.
    if (!m_initialized || parts.empty())
        return 0;
    // Controls ask for repaints from their animation threads too; each thread keeps its
    // own list, which spares an allocation per frame.
    thread_local std::vector<CRect> repaints;
    // repaints[i] starts as parts[i] and grows to cover each later control that overlaps it.
    repaints.assign(parts.begin(), parts.end());
    // The first of these met in paint order is where the controls painted over the
    // parts begin; found once, not for each control walked past.
    thread_local std::vector<MControl*> lineage;
    // A null control gives an empty lineage, so no control is ever treated as lying above, and
    // only the parts themselves are invalidated.
    LineageOf(control, lineage);
    bool after = false;
    // Example: with paint order A, B, C and the update coming from B, reaching B sets after, so
    // only C is tested; if C overlaps a part, C drops its cache and that part grows to C's whole
    // rectangle.
    m_tree->ForEachInPaintOrder([&](MControl* item) {
        if (after && item->IsVisible()) {
            for (size_t i = 0; i < parts.size(); ++i) {
                if (Intersects(item->GetRect(), parts[i])) {
                    item->SetUpdate(0);
                    repaints[i].UnionRect(repaints[i], item->GetRect());
                }
            }
        }
        // Tested after the overlap check, so the control that matches is not counted as lying over
        // itself.
        if (!after && std::find(lineage.begin(), lineage.end(), item) != lineage.end())
            after = true;
    });
    // One invalidation per part; on a layered window each becomes a whole-window invalidation.
    for (const CRect& repaint : repaints)
        InvalidateRect(repaint, FALSE);
    return 0;
}

void PaintManager::Invalidate()
{
    if (m_initialized)
        Ui::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void PaintManager::InvalidateRect(CRect rect, BOOL erase)
{
    if (!m_initialized)
        return;
    // A layered window is always repainted whole, with erase.
    if (m_painter->IsLayered())
        Ui::InvalidateRect(m_hwnd, nullptr, TRUE);
    else
        Ui::InvalidateRect(m_hwnd, &rect, erase);
}

void PaintManager::PaintInto(const Image& target, std::span<const CRect> update)
{
    const CSize size = MRender::GetImageSize(target);
    // The caret and the overlay are drawn after the controls, so they stay on top.
    const auto above = [this](HDC dc) {
        DrawCaret(dc);
        if (m_overlay->IsShown())
            DrawOverlay(dc, *m_overlay, FindTempFont(m_overlayFont));
    };
    // Without a caret in its visible blink phase or a shown overlay, no callback is passed at all.
    const bool anythingAbove = IsCaretShown() || m_overlay->IsShown();
    m_painter->Paint(target, CRect(0, 0, size.cx, size.cy), update, *m_tree,
        anythingAbove ? std::function<void(HDC)>(above) : nullptr);
}

LRESULT PaintManager::OnPaint()
{
    // A minimised window, or one with nothing to update, is not painted, and BeginPaint is not
    // called then.
    if (Ui::IsIconic(m_hwnd))
        return 0;
    RECT pending;
    if (!Ui::GetUpdateRect(m_hwnd, &pending, FALSE))
        return 0;
    PAINTSTRUCT paint;
    if (!Ui::BeginPaint(m_hwnd, &paint))
        return 0;
    // The layered extended style is added on the first paint after layering is switched on;
    // nothing here removes it.
    if (m_painter->IsLayered() && !(Ui::GetWindowLongPtr(m_hwnd, GWL_EXSTYLE) & WS_EX_LAYERED))
        Ui::SetWindowLongPtr(m_hwnd, GWL_EXSTYLE, Ui::GetWindowLongPtr(m_hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    // Copied into a member that keeps its storage between paints, so the parts outlive the
    // PAINTSTRUCT view.
    m_paintParts.assign(paint.rcParts.begin(), paint.rcParts.end());
    PaintInto(MRender::WrapSurface(paint.surface), m_paintParts);
    Ui::EndPaint(m_hwnd, &paint);
    return 1;
}

// Look ------------------------------------------------------------------------------

int PaintManager::LoadBKImage(const std::string& file)
{
    // A failed load still replaces the background with an empty image; the result only says
    // whether a picture was loaded.
    Image image = MRender::LoadImageFromFile(GetSkinFolder() + file);
    const int loaded = image != nullptr;
    m_painter->SetBackImage(std::move(image));
    BackgroundChanged();
    return loaded;
}

int PaintManager::LoadBKImage(UINT resourceId, const char*)
{
    const auto bytes = Resources::HostResource(resourceId);
    // An empty host resource gives an empty image without any attempt to decode it.
    Image image = bytes.empty() ? Image() : MRender::LoadImageFromMemory(bytes.data(), bytes.size());
    const int loaded = image != nullptr;
    m_painter->SetBackImage(std::move(image));
    BackgroundChanged();
    return loaded;
}

void PaintManager::SetBackMode(int mode, int frameSize)
{
    m_painter->SetBackMode(mode, frameSize);
    BackgroundChanged();
}

void PaintManager::SetBackColor(COLORREF fill, COLORREF border)
{
    m_painter->SetBackColor(fill, border);
    BackgroundChanged();
}

void PaintManager::SetLayeredWindow(BOOL layered)
{
    m_painter->SetLayered(layered);
    BackgroundChanged();
}

// Lies beneath every control: a control that keeps the pixels beneath it, or caches
// itself drawn over them, must draw again over the new background.
void PaintManager::BackgroundChanged()
{
    m_tree->ForEachInPaintOrder([](MControl* control) { control->SetUpdate(0); });
    Invalidate();
}

BOOL PaintManager::IsLayered() const { return m_painter->IsLayered(); }

// Skins and fonts -------------------------------------------------------------------

std::string PaintManager::GetSkinFolder()
{
    // An override set through SetSkinFolder wins; otherwise the theme folder under skins/ in the
    // application folder is used.
    if (!SkinFolderOverride().empty())
        return SkinFolderOverride();
    return Platform::ApplicationFolder() + "skins/" + Manager::GetTheme();
}

void PaintManager::SetSkinFolder(const std::string& folder)
{
    // Example: "skin" becomes "skin/", "skin/" stays as it is, and an empty folder clears the
    // override.
    SkinFolderOverride() = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

ImgResInfo* PaintManager::AddImgResInfo(const std::string& name, int frames)
{
    // File images are looked up in whatever the skin folder is at the time of the call.
    return m_images.AddFile(GetSkinFolder(), name, frames);
}

ImgResInfo* PaintManager::AddImgResInfo(UINT id, const char*, int frames, BOOL fromHost)
{
    return m_images.AddResource(id, frames, fromHost);
}

void PaintManager::ClearImgResInfo() { m_images.Clear(); }

int PaintManager::AddTempFont(const std::string& familyName, const std::string& file)
{
    return m_fonts.AddTempFont(familyName, file);
}

int PaintManager::AddTempFont(const std::string& familyName, UINT resourceId)
{
    return m_fonts.AddTempFont(familyName, resourceId);
}

bool PaintManager::AddGDITempFont(UINT resourceId) { return m_fonts.AddGDITempFont(resourceId); }

std::string PaintManager::FindTempFont(const std::string& face) { return m_fonts.FindTempFont(face); }

void PaintManager::ClearTempFont() { m_fonts.ClearTempFont(); }

// The animation tick ----------------------------------------------------------------

UINT PaintManager::SetMTimer(UINT ms)
{
    // The id CMTimer returns is kept, and OnMTimer ignores ticks for any other id.
    m_animationTimer = CMTimer::SetTimer(ms);
    return m_animationTimer;
}

void PaintManager::KillMTimer(UINT id)
{
    CMTimer::KillTimer(id);
    // Killing some other id leaves the current tick id in place.
    if (id == m_animationTimer)
        m_animationTimer = 0;
}

void PaintManager::KillMTimer()
{
    CMTimer::KillTimer();
    m_animationTimer = 0;
}

void PaintManager::AddMTimer(MControl* control)
{
    std::lock_guard lock(m_animationLock);
    // A control added twice still gets only one tick per OnMTimer.
    if (std::find(m_animated.begin(), m_animated.end(), control) == m_animated.end())
        m_animated.push_back(control);
}

void PaintManager::DeleteZKTimer(MControl* control)
{
    std::lock_guard lock(m_animationLock);
    std::erase(m_animated, control);
}

void PaintManager::OnMTimer(UINT id)
{
    // Zero means no tick is running, so a tick with id 0 never matches.
    if (id == 0 || id != m_animationTimer)
        return;
    // AddMTimer and DeleteZKTimer take the same lock, so no control is added or dropped in the
    // middle of a tick.
    std::lock_guard lock(m_animationLock);
    // Only running, visible controls whose parents are visible advance.
    for (MControl* control : m_animated)
        if (control->IsRunTimer() && control->IsVisible() && control->IsParentVisible())
            control->OnTimer();
}

// Input -----------------------------------------------------------------------------

MControl* PaintManager::GetHoverControl() const { return m_input->GetHoverControl(); }
MControl* PaintManager::GetFocusControl() const { return m_input->GetFocusControl(); }
void PaintManager::SetFocusControl(MControl* control) { m_input->SetFocusControl(control); }
MControl* PaintManager::GetNextFocusableControl() const { return m_input->GetNextFocusableControl(); }
MControl* PaintManager::GetPrevFocusableControl() const { return m_input->GetPrevFocusableControl(); }

void PaintManager::SetCapture()
{
    if (m_hwnd && Ui::SetCapture(m_hwnd) != nullptr)
        m_captured = true;
    else
        m_captured = Ui::GetCapture() == m_hwnd;
}

void PaintManager::ReleaseCapture()
{
    // Capture is released only if this manager took it and the window still holds it; the flag is
    // cleared either way.
    if (m_captured && Ui::GetCapture() == m_hwnd)
        Ui::ReleaseCapture();
    m_captured = false;
}

void PaintManager::BeginWindowMove(CPoint point)
{
    POINT screen = point;
    Ui::ClientToScreen(m_hwnd, &screen);
    // A caption press at the screen point makes the window system start its own move, as if the
    // title bar were being dragged.
    Ui::SendMessage(m_hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(screen.x, screen.y));
}

LRESULT PaintManager::OnNcActivate(BOOL active)
{
    // Losing activation is reported to the input router and also clears the capture flag.
    if (!active)
        m_input->OnDeactivate();
    m_captured = m_captured && active;
    m_active = active;
    if (m_painter->IsLayered())
        Ui::InvalidateRect(m_hwnd, nullptr, TRUE);
    else
        Invalidate();
    return 0;
}

// Window timers ---------------------------------------------------------------------

int PaintManager::SetTimer(MControl* control, UINT key, UINT ms) { return m_timers->Set(control, key, ms); }

int PaintManager::KillTimer(MControl* control, UINT key) { return m_timers->Kill(control, key); }

void PaintManager::KillTimer(MControl* control) { m_timers->Kill(control); }

void PaintManager::ClearTimers() { m_timers->Clear(); }

void PaintManager::OnTimer(UINT id)
{
    // The caret timer is handled first, and the caret's rectangle is invalidated only when Blink
    // reports a change.
    if (id == kCaretTimer) {
        if (m_caret->Blink())
            InvalidateRect(m_caret->Rect(), FALSE);
        return;
    }
    // The overlay claims its own ids, and any other id outside the control-timer range is ignored.
    if (m_overlay->OnTimer(id) || !ControlTimers::IsControlTimerId(id))
        return;
    // Every control registered for this id gets OnTimer.
    for (MControl* control : m_timers->ControlsFor(id))
        control->OnTimer();
}

// Overlay and tooltip ---------------------------------------------------------------

void PaintManager::SetMessage(const std::string& text, CRect rect, int level) { m_overlay->SetMessage(text, rect, level); }

void PaintManager::SetProgress(int percent, const std::string& text, CRect rect)
{
    m_overlay->SetProgress(percent, text, rect);
}

void PaintManager::SetTooltip(const std::string& text, CRect)
{
    // An empty text hides the tooltip but keeps its window for later use.
    if (text.empty()) {
        if (m_tooltip)
            m_tooltip->Deactivate();
        return;
    }
    // Created on first use, for this manager's window.
    if (!m_tooltip)
        m_tooltip = std::make_unique<TooltipWindow>(m_hwnd);
    m_tooltip->Activate(text);
}

void PaintManager::SetAirBladderMsg(const std::string& text, POINT point, int type, int mode)
{
    if (!m_initialized)
        return;
    if (!m_airBladder)
        m_airBladder = std::make_unique<MAirBladder>(m_hwnd, *this);
    // The point is given in client coordinates and turned into screen coordinates here.
    Platform::Ui::ClientToScreen(m_hwnd, &point);
    m_airBladder->SetAirBladderMsg(text, point, static_cast<AIRBLADDER_TYPE>(type), static_cast<AIRBLADDER_MODE>(mode));
}

void PaintManager::ShowAirBladder(BOOL show, int type)
{
    // Hiding needs the same type as the bubble's own, so a different type leaves it up; showing
    // ignores the type.
    if (!m_airBladder || (!show && type != m_airBladder->GetType()))
        return;
    m_airBladder->Show(show);
}

void PaintManager::ClearTooltip()
{
    if (m_tooltip)
        m_tooltip->Deactivate();
    m_tooltipCtrlId = 0;
}

MShadow* PaintManager::CreateShadow(BOOL show, bool)
{
    // Shadow() makes the shadow object on first use; a failed Create returns null but keeps the
    // object.
    if (!m_initialized || !Shadow().Create(m_hwnd))
        return nullptr;
    m_shadow->Show(show);
    return m_shadow.get();
}

MShadow& PaintManager::Shadow()
{
    if (!m_shadow)
        m_shadow = std::make_unique<MShadow>();
    return *m_shadow;
}

bool PaintManager::StartControlDrag(CPoint)
{
    // Runs only once the input router has armed a drag; capture is released first, so the drag
    // loop gets the mouse.
    if (!m_input->IsDragArmed())
        return false;
    ReleaseCapture();
    const Image picture = m_input->DragBitmap();
    DragDrop::Run(m_hwnd, picture);
    m_input->EndDrag();
    return true;
}

// Caret --------------------------------------------------------------------------------

BOOL PaintManager::CreateCaret(Image bitmap, int width, int height)
{
    // An existing caret is hidden and destroyed before the new one is made.
    if (m_caret->Exists())
        DestroyCaret();
    m_caret->Create(std::move(bitmap), width, height);
    return TRUE;
}

BOOL PaintManager::DestroyCaret()
{
    if (!m_caret->Exists())
        return FALSE;
    ShowCaret(FALSE);
    m_caret->Destroy();
    return TRUE;
}

BOOL PaintManager::ShowCaret(BOOL show)
{
    const bool was = m_caret->IsShown();
    // When Show reports no change, the blink timer and the invalidation are skipped.
    if (!m_caret->Show(show))
        return FALSE;
    // The blink timer runs only while the caret is shown: it starts on the change from hidden to
    // shown and stops on the reverse.
    if (m_hwnd && show && !was)
        Ui::SetTimer(m_hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
    else if (m_hwnd && !show && was)
        Ui::KillTimer(m_hwnd, kCaretTimer);
    InvalidateRect(m_caret->Rect(), FALSE);
    return TRUE;
}

BOOL PaintManager::SetCaretPos(MRichEdit* owner, int x, int y)
{
    const CRect before = m_caret->Rect();
    if (!m_caret->SetPos(owner, { x, y }))
        return FALSE;
    // Both the old and the new position are invalidated, so the caret leaves no trace behind.
    InvalidateRect(before, FALSE);
    InvalidateRect(m_caret->Rect(), FALSE);
    return TRUE;
}

MRichEdit* PaintManager::GetCurrentCaretObject() const { return m_caret->Owner(); }

void PaintManager::DrawCaret(HDC dc) { m_caret->Draw(dc); }

CRect PaintManager::GetCaretRect() const { return m_caret->Rect(); }

// False during the off phase of a blink, so PaintInto passes no callback for the caret then.
bool PaintManager::IsCaretShown() const { return m_caret->IsShown() && m_caret->IsVisiblePhase(); }

} // namespace ZKUI
