/*
 * Implements the on-screen keyboard control: a list of keys with rectangles, check states, colours
 * and tip texts, drawn over a skin picture either as a colour display or as a selection display.
 * Keys live in m_items under m_itemLock, and m_byValue indexes them by key value so that per-key
 * calls touch only the matching keys. Mouse handlers track the hot key, the current key and the
 * drag frame, send notifications and ask for repaints. Every change marks parts of m_cache stale,
 * and DrawControl hands m_cache renderers that draw the keys into whatever parts it asks for. Tips
 * appear in a CKeyboardTips pop-up that is made on first use.
 */
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"

#include "zkui/controls/keyboard/CKeyboardTips.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

// Marks that no key is hot or current; ItemRect returns an empty rectangle for it, so RepaintKeys
// skips it.
constexpr int kNoKey = -1;

// IntersectRect reports true only for a non-empty overlap, so rectangles that merely share an edge
// do not meet.
bool Meets(const CRect& a, const CRect& b)
{
    CRect overlap;
    return overlap.IntersectRect(a, b);
}

bool MeetsAny(const CRect& rect, std::span<const CRect> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&](const CRect& part) { return Meets(rect, part); });
}

// The colour-display variant of a picture: "kb_qt70.png" → "kb_qt70_rgb.png".
std::string ColourVariantOf(const std::string& file)
{
    // The folder part is kept, so "skins/kb.png" becomes "skins/kb_rgb.png".
    const std::filesystem::path path(file);
    return (path.parent_path() / (path.stem().string() + "_rgb" + path.extension().string())).string();
}

// Key colours show at the display's alpha; keys without a colour as translucent grey.
ARGB ShownColourOf(COLORREF colour)
{
    // Because 0 means no colour, a key set to black also shows as kNoColourFill.
    return colour ? ArgbFromColorRef(colour, VantorKeyboardCtrl::kKeyColourAlpha) : VantorKeyboardCtrl::kNoColourFill;
}

Image LoadSkinPicture(const std::string& file)
{
    const std::string path = PaintManager::GetSkinFolder() + file;
    std::error_code error;
    // A missing file gives an empty Image without any load attempt, and the error_code overload
    // keeps the check from throwing.
    return std::filesystem::is_regular_file(path, error) ? MRender::LoadImageFromFile(path) : Image();
}

} // namespace

VantorKeyboardCtrl::VantorKeyboardCtrl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible,
    BOOL enabled)
    : MPanel(parent, id, rect, title, visible, enabled)
{
}

VantorKeyboardCtrl::~VantorKeyboardCtrl() = default;

const char* VantorKeyboardCtrl::GetClassNameW() const { return "VantorKeyboardCtrl"; }

// Items ------------------------------------------------------------------------------

int VantorKeyboardCtrl::AddKeyItem(const std::string& name, const std::string& description, DWORD keyValue, CRect rect)
{
    // The rectangle is shifted by the current m_keyOffset when it is added, so a later
    // SetKeyPosition does not move keys that already exist.
    std::lock_guard lock(m_itemLock);
    auto item = std::make_unique<KEY_INFO>();
    item->index = static_cast<int>(m_items.size());
    item->keyValue = keyValue;
    item->name = name;
    item->description = description;
    item->rect = rect;
    item->rect.OffsetRect(m_keyOffset.x, m_keyOffset.y);
    m_items.push_back(std::move(item));
    IndexLastItem();
    m_cache.InvalidateAll();
    return m_items.back()->index;
}

void VantorKeyboardCtrl::AddKeyItem(const std::string& name, DWORD keyValue, CRect rect)
{
    std::lock_guard lock(m_itemLock);
    auto item = std::make_unique<KEY_INFO>();
    // These items get no key offset, their own colour, and an id from a counter that ClearItem
    // does not reset.
    item->index = m_nextOwnId++;
    item->keyValue = keyValue;
    item->name = name;
    item->description = name;
    item->rect = rect;
    item->colour = kOwnItemColour;
    m_items.push_back(std::move(item));
    IndexLastItem();
    m_cache.InvalidateAll();
}

void VantorKeyboardCtrl::IndexLastItem()
{
    // Must run after push_back. Inserting at upper_bound keeps m_byValue sorted by value and then
    // by position, so keys that share a value stay in the order they were added.
    const std::pair<DWORD, int> entry { m_items.back()->keyValue, static_cast<int>(m_items.size() - 1) };
    m_byValue.insert(std::upper_bound(m_byValue.begin(), m_byValue.end(), entry), entry);
}

std::span<const std::pair<DWORD, int>> VantorKeyboardCtrl::ItemsWithValue(DWORD keyValue) const
{
    // The run of entries with the value, found by binary search and then walked to its end; it is
    // empty when no key has the value. The span points into m_byValue, so the caller must hold
    // m_itemLock and must not add keys while using it.
    const auto byValue = [](const std::pair<DWORD, int>& entry, DWORD value) { return entry.first < value; };
    const auto first = std::lower_bound(m_byValue.begin(), m_byValue.end(), keyValue, byValue);
    auto last = first;
    while (last != m_byValue.end() && last->first == keyValue)
        ++last;
    return { first, last };
}

void VantorKeyboardCtrl::ClearItem()
{
    std::lock_guard lock(m_itemLock);
    // The value index is cleared together with the items, so that no index entry points past the
    // list.
    m_items.clear();
    m_byValue.clear();
    m_cache.InvalidateAll();
}

std::vector<KEY_INFO*> VantorKeyboardCtrl::GetKeyItems()
{
    std::lock_guard lock(m_itemLock);
    // The pointers stay owned by m_items and remain valid only until ClearItem; the lock is
    // released once the call returns.
    std::vector<KEY_INFO*> items;
    items.reserve(m_items.size());
    for (const auto& item : m_items)
        items.push_back(item.get());
    return items;
}

int VantorKeyboardCtrl::ItemAt(CPoint point)
{
    std::lock_guard lock(m_itemLock);
    // The point is in window coordinates, and the first key in list order that contains it wins.
    for (size_t index = 0; index < m_items.size(); ++index)
        if (ItemRect(static_cast<int>(index)).PtInRect(point))
            return static_cast<int>(index);
    return kNoKey;
}

CRect VantorKeyboardCtrl::ItemRect(int index)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return CRect();
    CRect rect = m_items[index]->rect;
    // Keys are stored relative to the control, so they are moved by the control's top-left corner
    // to get window coordinates.
    rect.OffsetRect(m_rect.left, m_rect.top);
    return rect;
}

// Check state ------------------------------------------------------------------------

void VantorKeyboardCtrl::ChangeItems(const std::function<void(KEY_INFO& item, int index)>& change)
{
    // This only marks the whole cache stale; callers that need the screen updated call RepaintAll
    // themselves.
    std::lock_guard lock(m_itemLock);
    for (size_t index = 0; index < m_items.size(); ++index)
        change(*m_items[index], static_cast<int>(index));
    m_cache.InvalidateAll();
}

void VantorKeyboardCtrl::ChangeKeys(DWORD keyValue, const std::function<void(KEY_INFO& item)>& change)
{
    std::lock_guard lock(m_itemLock);
    for (const auto& [value, index] : ItemsWithValue(keyValue))
        change(*m_items[index]);
    m_cache.InvalidateAll();
}

DWORD VantorKeyboardCtrl::ValueOf(int index)
{
    std::lock_guard lock(m_itemLock);
    // Out of range, kNoKey included, yields 0, so a notification about no key carries value 0.
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[index]->keyValue : 0;
}

void VantorKeyboardCtrl::SetKeyCheck(DWORD keyValue, int checked)
{
    ChangeKeys(keyValue, [&](KEY_INFO& item) { item.checked = checked; });
}

void VantorKeyboardCtrl::SetItemCheck(const int* indexes, int count, int checked)
{
    // A null pointer or a negative count gives an empty list, and the list is copied before any
    // lock is taken. The numbers are list positions: {2, 5} sets the third and sixth keys,
    // whatever their KEY_INFO::index.
    const std::vector<int> chosen(indexes, indexes ? indexes + std::max(count, 0) : indexes);
    ChangeItems([&](KEY_INFO& item, int index) {
        if (std::find(chosen.begin(), chosen.end(), index) != chosen.end())
            item.checked = checked;
    });
}

int VantorKeyboardCtrl::GetCheckItemCount()
{
    std::lock_guard lock(m_itemLock);
    // Any nonzero check state counts.
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const auto& item) { return item->checked; }));
}

void VantorKeyboardCtrl::ResetAllItemCheck(int value)
{
    ChangeItems([&](KEY_INFO& item, int) { item.checked = value; });
    // The current key is forgotten as well, so its outline goes away when the control repaints.
    m_currentKey = kNoKey;
    RepaintAll();
}

void VantorKeyboardCtrl::CalFrameSelect()
{
    // The selection is in window coordinates while the keys are stored relative to the control, so
    // it is shifted before the comparison.
    CRect frame = m_frame.SelectionRect();
    frame.OffsetRect(-m_rect.left, -m_rect.top);
    std::lock_guard lock(m_itemLock);
    // Every key's state is overwritten: 1 if it meets the frame, otherwise 0, and a frame too
    // small to select unchecks every key.
    for (const auto& item : m_items)
        item->checked = !frame.IsRectEmpty() && Meets(item->rect, frame);
}

// Colours and texts ------------------------------------------------------------------

// Music sets every key thirty times a second while most keep their colour, so only a
// key whose colour changed is rendered again, and only where colours are shown.
void VantorKeyboardCtrl::SetKeyColor(DWORD keyValue, COLORREF colour)
{
    // No repaint happens here; UpdateChangedKeys does it later from m_changedKeys.
    std::lock_guard lock(m_itemLock);
    for (const auto& [value, index] : ItemsWithValue(keyValue)) {
        KEY_INFO* item = m_items[index].get();
        if (item->colour == colour)
            continue;
        item->colour = colour;
        // Outside colour display only the stored colour changes, because SetKeyboardType repaints
        // everything when the display switches.
        if (m_type == kColourDisplay) {
            m_cache.Invalidate(item->rect);
            // Past the cache's limit the whole picture is redrawn; the list need not grow.
            if (m_changedKeys.size() <= KeyboardCache::kMaxParts)
                m_changedKeys.push_back(item->rect);
        }
    }
}

void VantorKeyboardCtrl::UpdateChangedKeys()
{
    {
        std::lock_guard lock(m_itemLock);
        // Swapping under the lock lets SetKeyColor keep filling m_changedKeys while this repaint
        // runs. Clearing m_repainting afterwards keeps its capacity for the next swap.
        m_repainting.swap(m_changedKeys);
    }
    if (m_visible && !m_repainting.empty()) {
        // A cache that renders itself whole needs fresh pixels under all of it.
        if (m_cache.RendersWhole() || !m_update) {
            // A cleared m_update means something beneath the control changed, so the whole control
            // must be repainted.
            OnControlUpdate(m_rect, FALSE, this);
        } else {
            // Each key on its own: keys far apart repaint without the keys between them.
            for (CRect& key : m_repainting)
                key.OffsetRect(m_rect.left, m_rect.top);
            // The key rectangles are moved into window coordinates first.
            OnControlPartsUpdate(m_repainting, this);
        }
    }
    m_repainting.clear();
}

void VantorKeyboardCtrl::SetAllSelectColor(COLORREF colour)
{
    // Both the checked keys and the current key take the colour.
    ChangeItems([&](KEY_INFO& item, int index) {
        if (item.checked || index == m_currentKey)
            item.colour = colour;
    });
    RepaintAll();
}

void VantorKeyboardCtrl::ResetAllItemsColor(COLORREF colour)
{
    ChangeItems([&](KEY_INFO& item, int) { item.colour = colour; });
    // The current key is forgotten, so the current-key rule of SetAllSelectColor finds no key
    // until the next click.
    m_currentKey = kNoKey;
    RepaintAll();
}

void VantorKeyboardCtrl::SetKeyDesc(DWORD keyValue, const std::string& description)
{
    // An empty description falls back to the key's name.
    ChangeKeys(keyValue, [&](KEY_INFO& item) { item.description = description.empty() ? item.name : description; });
}

void VantorKeyboardCtrl::SetTipKey(DWORD keyValue, const std::string& tip1, const std::string& tip2)
{
    ChangeKeys(keyValue, [&](KEY_INFO& item) {
        item.tip1 = tip1;
        item.tip2 = tip2;
    });
}

void VantorKeyboardCtrl::ResetTipKey()
{
    // Emptying tip2 removes every key's annotation, so ShowTipsFor then shows nothing until new
    // tips are set.
    ChangeItems([](KEY_INFO& item, int) {
        item.tip1.clear();
        item.tip2.clear();
        item.description = item.name;
    });
}

// Look -------------------------------------------------------------------------------

void VantorKeyboardCtrl::SetKeyboardImage(const std::string& file)
{
    // Backslashes become forward slashes before the colour variant's name is derived. When that
    // variant is missing it loads as empty, and PictureForType falls back to m_picture.
    std::string relative = file;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    m_picture = LoadSkinPicture(relative);
    m_colourPicture = LoadSkinPicture(ColourVariantOf(relative));
    m_cache.InvalidateAll();
}

void VantorKeyboardCtrl::SetKeyboardType(UINT type)
{
    m_type = type;
    RepaintAll();
}

// Only keys added afterwards through the public AddKeyItem are shifted, and nothing is repainted.
void VantorKeyboardCtrl::SetKeyPosition(int dx, int dy) { m_keyOffset = { dx, dy }; }

void VantorKeyboardCtrl::SetKBBackColor(COLORREF colour, CRect rect)
{
    m_backColour = colour;
    m_backRect = rect;
    m_cache.InvalidateAll();
}

void VantorKeyboardCtrl::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    // Once the control has moved, the kept pixels lie under its old place and must be taken again.
    m_cache.BeneathChanged();
}

const Image& VantorKeyboardCtrl::PictureForType() const
{
    return m_type == kColourDisplay && m_colourPicture ? m_colourPicture : m_picture;
}

// Input ------------------------------------------------------------------------------

void VantorKeyboardCtrl::Notify(UINT code, int index)
{
    // wParam carries the list position, so kNoKey arrives as -1; lParam carries the key value,
    // which is 0 when there is no key.
    SendMessageW(code, static_cast<WPARAM>(static_cast<intptr_t>(index)), static_cast<LPARAM>(ValueOf(index)));
}

int VantorKeyboardCtrl::OnControlMouseMove(UINT flags, CPoint point)
{
    // While a button is held, the hot key stays as it is, and only a frame that a press armed
    // follows the pointer.
    const bool inside = m_rect.PtInRect(point);
    if (flags & (Ui::MK_LBUTTON | Ui::MK_RBUTTON)) {
        if (m_frameSelect && inside && m_frame.IsArmed() && m_frame.Follow(point)) {
            CalFrameSelect();
            RepaintAll();
        }
        return inside;
    }
    // There are three cases: the pointer left the control, it is still on the hot key (the tip is
    // refreshed), or a new key is looked up after the old tip is hidden.
    const int before = m_hotKey;
    if (!inside) {
        m_hotKey = kNoKey;
        HideTips();
    } else if (m_hotKey != kNoKey && ItemRect(m_hotKey).PtInRect(point)) {
        ShowTipsFor(m_hotKey);
    } else {
        HideTips();
        m_hotKey = ItemAt(point);
    }
    if (m_hotKey != before)
        RepaintKeys(before, m_hotKey);
    return inside;
}

int VantorKeyboardCtrl::OnControlLButtonDown(UINT flags, CPoint point)
{
    // The frame is ended before anything else, and whether it was shown decides whether to repaint
    // everything or just two keys.
    bool repaint = m_frame.End();
    const int before = m_currentKey;
    // Without Ctrl a frame-select press starts from no checked keys. ResetAllItemCheck also clears
    // m_currentKey, but the value of before was already taken.
    if (!(flags & Ui::MK_CONTROL) && m_frameSelect)
        ResetAllItemCheck(0);
    if (m_rect.PtInRect(point)) {
        m_frame.Press(point);
        // The pressed key is the hot key from the last move, which may be kNoKey.
        m_currentKey = m_hotKey;
        m_currentKeyValue = ValueOf(m_currentKey);
        Notify(MCTL_PRESSED, m_hotKey);
    } else {
        // Clearing the pressed point disarms the frame, so a drag that starts outside the control
        // does not open one.
        m_frame.Clear();
    }
    if (repaint)
        RepaintAll();
    else if (m_currentKey != before)
        RepaintKeys(before, m_currentKey);
    return 1;
}

int VantorKeyboardCtrl::OnControlLButtonUp(UINT, CPoint point)
{
    // An ended frame is repainted even when the release falls outside the control.
    if (m_frame.End())
        RepaintAll();
    if (!m_rect.PtInRect(point))
        return 0;
    const int before = m_currentKey;
    m_currentKey = m_hotKey;
    m_currentKeyValue = ValueOf(m_currentKey);
    Notify(MCTL_CLICKED, m_hotKey);
    if (m_currentKey != before)
        RepaintKeys(before, m_currentKey);
    return 1;
}

int VantorKeyboardCtrl::OnControlRButtonDown(UINT, CPoint point)
{
    if (!m_frameSelect)
        return 0;
    // The press point is also where the frame is measured from, so that a drag with the
    // right button opens a frame as one with the left does.
    if (m_rect.PtInRect(point))
        m_frame.Press(point);
    else
        m_frame.Clear();
    return 1;
}

int VantorKeyboardCtrl::OnControlRButtonUp(UINT, CPoint point)
{
    // Releasing at the end of a right-button frame cancels it instead of clicking; the checks made
    // during the drag are kept.
    if (m_frame.IsActive()) {
        m_frame.Clear();
        SendMessageW(MCTL_CANCELED, 0, 0);
        RepaintAll();
        return 1;
    }
    if (!m_rect.PtInRect(point))
        return 0;
    const int before = m_currentKey;
    m_currentKey = m_hotKey;
    Notify(MCTL_RCLICK, m_hotKey);
    if (m_currentKey != before)
        RepaintKeys(before, m_currentKey);
    return 1;
}

// The point is ignored. The frame is hidden, repainting if it was shown, and then fully disarmed.
void VantorKeyboardCtrl::SetDownPoint(CPoint)
{
    if (m_frame.End())
        RepaintAll();
    m_frame.Clear();
}

// Tips -------------------------------------------------------------------------------

void VantorKeyboardCtrl::HideTips()
{
    // Hiding happens only while tips are enabled and the pop-up exists and is visible.
    if (m_tipsEnabled && m_tips && m_tips->IsWindowVisible())
        m_tips->ShowWindow(Ui::SW_HIDE);
}

void VantorKeyboardCtrl::ShowTipsFor(int index)
{
    // The key's texts are copied under the lock, and the lock is released before any window calls
    // are made.
    if (!m_tipsEnabled || !m_manager || !m_manager->GetPaintWnd())
        return;
    std::string title, tip1, tip2;
    {
        std::lock_guard lock(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size()) || !m_items[index]->IsAnnotated())
            return;
        title = m_items[index]->description;
        tip1 = m_items[index]->tip1;
        tip2 = m_items[index]->tip2;
    }
    if (!m_tips)
        m_tips = std::make_unique<CKeyboardTips>();
    if (!m_tips->CreateFor(m_manager->GetPaintWnd()))
        return;
    const CRect key = ItemRect(index);
    // The anchor is the top centre of the key, and SetAirBladderMsg puts the tip's bottom centre
    // there. Example: key (100, 200, 140, 230) gives the client point (120, 200).
    POINT anchor { key.left + key.Width() / 2, key.top };
    Ui::ClientToScreen(m_manager->GetPaintWnd(), &anchor);
    m_tips->SetAirBladderMsg(title, tip1, tip2, anchor);
    // A tip must not take the focus from the window the user is working in.
    if (!m_tips->IsWindowVisible())
        m_tips->ShowWindow(Ui::SW_SHOWNOACTIVATE);
}

// Painting ---------------------------------------------------------------------------

void VantorKeyboardCtrl::RepaintKeys(int before, int after)
{
    // The update region is the union of both keys in window coordinates, while the cache is
    // invalidated in control coordinates. A key of kNoKey has an empty rectangle and is skipped.
    CRect changed;
    for (const int index : { before, after }) {
        CRect key = ItemRect(index);
        if (key.IsRectEmpty())
            continue;
        changed.UnionRect(changed, key);
        key.OffsetRect(-m_rect.left, -m_rect.top);
        m_cache.Invalidate(key);
    }
    if (m_visible && !changed.IsRectEmpty())
        OnControlUpdate(changed, FALSE, this);
}

void VantorKeyboardCtrl::RepaintAll()
{
    m_cache.InvalidateAll();
    // When hidden, only the cache is marked, so the next paint renders everything.
    if (m_visible)
        OnControlUpdate(m_rect, FALSE, this);
}

bool VantorKeyboardCtrl::KeepsPixelsBeneath(const CRect& part, double scale)
{
    CRect inside;
    // This holds only for a part that lies wholly inside the control, with m_update set and kept
    // pixels that match the control's size and the given scale.
    return m_visible && m_update && inside.IntersectRect(part, m_rect) && inside == part
        && m_cache.KeepsBeneath(m_rect.Size(), scale);
}

void VantorKeyboardCtrl::DrawControl(HDC& dc, CRect clip)
{
    // The window clears the flag when something beneath the control changed.
    if (!m_update) {
        // The flag is set again after the cache has been told, so that the next paint may keep
        // fresh pixels.
        m_cache.BeneathChanged();
        m_update = 1;
    }
    const auto render = [this](HDC target, std::span<const CRect> parts) { RenderKeyboard(target, parts); };
    const Image& picture = PictureForType();
    // The direct pixel path is offered only in colour display, and only when there is no picture
    // or the canvas can read its format.
    if (m_type == kColourDisplay && (!picture || PixelCanvas::Takes(picture)))
        m_cache.Paint(dc, m_rect, clip, render,
            [this](PixelCanvas& canvas, std::span<const CRect> parts, const Image& beneath) {
                RenderColourPixels(canvas, parts, beneath);
            });
    else
        m_cache.Paint(dc, m_rect, clip, render);
    // The frame is drawn after the cache in window coordinates, so it lies over the keys and is
    // never cached.
    if (m_frame.IsActive())
        MRender::DrawDottedRectangle(dc, m_frame.Span(), kFrameColour);
}

void VantorKeyboardCtrl::RenderKeyboard(HDC dc, std::span<const CRect> parts)
{
    // The target's origin is at the control's top-left corner, so m_backRect is given in control
    // coordinates.
    if (!m_backRect.IsRectEmpty())
        MRender::FillSolidRect(dc, m_backRect, m_backColour);
    if (m_type == kColourDisplay)
        RenderColours(dc, parts);
    else
        RenderSelection(dc, parts);
}

// Keys outside the parts are skipped: drawing is clipped to them anyway, and a hover
// renders two keys' worth of a hundred.
void VantorKeyboardCtrl::RenderColours(HDC dc, std::span<const CRect> parts)
{
    {
        // The lock covers only the key fills; the picture is then laid at the control's origin, at
        // its own size, over all keys.
        std::lock_guard lock(m_itemLock);
        for (const auto& item : m_items)
            if (MeetsAny(item->rect, parts))
                MRender::DrawColor(dc, item->rect,
                ShownColourOf(item->colour));
    }
    if (const Image& picture = PictureForType()) {
        const CSize size = MRender::GetImageSize(picture);
        MRender::DrawImage(dc, picture, CRect(0, 0, size.cx, size.cy), 0, 0, size.cx, size.cy);
    }
}

// The same look as RenderKeyboard's in colour display, part by part: the parts do not
// overlap, so each pixel still sees what lies beneath, the back fill, the keys in their
// order, then the picture. A part on the back fill needs nothing from beneath.
void VantorKeyboardCtrl::RenderColourPixels(PixelCanvas& canvas, std::span<const CRect> parts, const Image& beneath)
{
    // The lock is held across every part, which RenderColourPart relies on. m_partKeys is reused
    // for each part and filled in list order, which is the order in which the keys are drawn.
    const Image& picture = PictureForType();
    std::lock_guard lock(m_itemLock);
    for (const CRect& part : parts) {
        // On the back fill, with keys that do not overlap there, region by region over
        // known colours; around it, and where keys overlap, the general way.
        CRect onFill;
        m_partKeys.clear();
        if (onFill.IntersectRect(part, m_backRect)) {
            for (const auto& item : m_items)
                if (Meets(item->rect, onFill))
                    m_partKeys.push_back({ item->rect, ShownColourOf(item->colour) });
        }
        // A part that misses the back fill, or whose keys overlap on it, is drawn entirely the
        // general way.
        if (onFill.IsRectEmpty()
            || !m_keyPainter.Paint(canvas, onFill, ArgbFromColorRef(m_backColour, 255), picture, m_partKeys)) {
            RenderColourPart(canvas, part, beneath);
            continue;
        }
        // The strips above and below span the part's full width, and the left and right strips
        // take only the fill's rows, so no pixel is drawn twice. Example: part (0, 0, 100, 50) and
        // fill (10, 0, 100, 40) leave only the strip below and the strip on the left.
        const CRect around[] = { { part.left, part.top, part.right, onFill.top },
            { part.left, onFill.bottom, part.right, part.bottom }, { part.left, onFill.top, onFill.left, onFill.bottom },
            { onFill.right, onFill.top, part.right, onFill.bottom } };
        for (const CRect& rest : around)
            if (!rest.IsRectEmpty())
                RenderColourPart(canvas, rest, beneath);
    }
}

void VantorKeyboardCtrl::RenderColourPart(PixelCanvas& canvas, const CRect& part, const Image& beneath)
{
    // This reads m_items without taking the lock, because its caller holds it. It starts from the
    // pixels beneath, then lays on the fill, each key in order, and the picture clipped to its own
    // size.
    const Image& picture = PictureForType();
    const CSize pictureSize = picture ? MRender::GetImageSize(picture) : CSize(0, 0);
    canvas.Copy(part, beneath, part.TopLeft());
    CRect inside;
    if (inside.IntersectRect(part, m_backRect))
        canvas.Fill(inside, ArgbFromColorRef(m_backColour, 255));
    for (const auto& item : m_items)
        if (inside.IntersectRect(part, item->rect))
            canvas.Blend(inside, ShownColourOf(item->colour));
    if (inside.IntersectRect(part, CRect(0, 0, pictureSize.cx, pictureSize.cy)))
        canvas.BlendImage(inside, picture, inside.TopLeft());
}

void VantorKeyboardCtrl::RenderSelection(HDC dc, std::span<const CRect> parts)
{
    // The picture is drawn first here, so the selection fills and outlines lie over it, unlike
    // colour display, where the picture lies over the keys.
    if (const Image& picture = PictureForType()) {
        const CSize size = MRender::GetImageSize(picture);
        MRender::DrawImage(dc, picture, CRect(0, 0, size.cx, size.cy), 0, 0, size.cx, size.cy);
    }
    std::lock_guard lock(m_itemLock);
    for (size_t index = 0; index < m_items.size(); ++index) {
        const KEY_INFO& item = *m_items[index];
        if (!MeetsAny(item.rect, parts))
            continue;
        // A checked or hovered key is filled, and an annotated key or the current key is outlined;
        // a key can get both.
        if (item.checked || static_cast<int>(index) == m_hotKey)
            MRender::DrawColor(dc, item.rect, kSelectionFill);
        if (item.IsAnnotated() || static_cast<int>(index) == m_currentKey)
            MRender::DrawRectangle(dc, item.rect, kCurrentOutline);
    }
}

} // namespace ZKUI
