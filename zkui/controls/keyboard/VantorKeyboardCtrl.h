#pragma once

#include "zkui/controls/base/MPanel.h"
#include "zkui/controls/keyboard/KeyColourPainter.h"
#include "zkui/controls/keyboard/KeyInfo.h"
#include "zkui/controls/keyboard/KeyboardCache.h"
#include "zkui/controls/keyboard/KeyboardFrame.h"

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ZKUI {

class CKeyboardTips;

// The on-screen keyboard: a picture of the model with a hit-testable rectangle per key.
// It serves as a selector (click a key, or drag a frame over several) and as a colour
// display, where each key's colour shows through the picture's transparent caps.
// Per-key setters do not repaint, so that the program can change every key and then
// repaint once.
class ZKUI_API VantorKeyboardCtrl : public MPanel {
public:
    // The keyboard type that shows the key colours; every other type is the selector.
    static constexpr UINT kColourDisplay = 3;
    static constexpr ARGB kSelectionFill = 0x6400BA00;
    static constexpr ARGB kCurrentOutline = 0xFFFFFFFF;
    static constexpr ARGB kFrameColour = 0xFE4CFF29;
    // Key colours show at this alpha; keys without a colour as translucent grey.
    static constexpr BYTE kKeyColourAlpha = 0xC8;
    static constexpr ARGB kNoColourFill = 0xC8C8C8C8;
    // The colour of the library's own items.
    static constexpr COLORREF kOwnItemColour = 0x00E1FF;

    VantorKeyboardCtrl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
    ~VantorKeyboardCtrl() override;

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    bool KeepsPixelsBeneath(const CRect& part, double scale) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    int OnControlRButtonDown(UINT flags, CPoint point) override;
    int OnControlRButtonUp(UINT flags, CPoint point) override;
    void SetControlRect(CRect rect) override;

    // Appends a key with its rectangle moved by the key offset; returns its index.
    int AddKeyItem(const std::string& name, const std::string& description, DWORD keyValue, CRect rect);
    void ClearItem();
    // A snapshot of the items in order; they stay the control's.
    std::vector<KEY_INFO*> GetKeyItems();

    void SetKeyCheck(DWORD keyValue, int checked);
    int GetCheckItemCount();
    // Every key checked or not, no current key; repaints.
    void ResetAllItemCheck(int value);

    void SetKeyColor(DWORD keyValue, COLORREF colour);
    // Repaints the keys whose colour SetKeyColor changed since the last call, and only
    // them: a frame that changes few keys costs few keys.
    void UpdateChangedKeys();
    // The current key and every checked key take the colour; repaints.
    void SetAllSelectColor(COLORREF colour);
    // Every key takes the colour, no current key; repaints.
    void ResetAllItemsColor(COLORREF colour);

    // An empty text gives the key its name back as the description.
    void SetKeyDesc(DWORD keyValue, const std::string& description);
    void SetTipKey(DWORD keyValue, const std::string& tip1, const std::string& tip2);
    void ResetTipKey();

    // A picture of the skin folder. When the folder also holds the same name with
    // "_rgb" before the extension, the colour display uses that one: its caps let the
    // key colours through while the selector's stay solid.
    void SetKeyboardImage(const std::string& file);
    void SetKeyboardType(UINT type);
    UINT GetKeyboardType() const { return m_type; }
    void SetKeyPosition(int dx, int dy);
    // An opaque fill under the picture, in control coordinates.
    void SetKBBackColor(COLORREF colour, CRect rect);
    // Cancels a pending selection frame; the point is not used.
    void SetDownPoint(CPoint point);
    void EnableFrameSelect(BOOL enable) { m_frameSelect = enable; }
    void EnableKBTips(bool enable) { m_tipsEnabled = enable; }

    DWORD GetCurrentKeyValue() const { return m_currentKeyValue; }
    int GetCurrentKey() const { return m_currentKey; }
    int GetHotKey() const { return m_hotKey; }
    bool IsFrameActive() const { return m_frame.IsActive(); }
    // The tip window, null until a tip was first shown.
    CKeyboardTips* GetTipWindow() const { return m_tips.get(); }

protected:
    // The library's own form: the rectangle as given, the running id as index.
    void AddKeyItem(const std::string& name, DWORD keyValue, CRect rect);
    void SetItemCheck(const int* indexes, int count, int checked);

private:
    // Walks every item under the lock; the cache is stale afterwards.
    void ChangeItems(const std::function<void(KEY_INFO& item, int index)>& change);
    // The same for the items with that key value.
    void ChangeKeys(DWORD keyValue, const std::function<void(KEY_INFO& item)>& change);
    // Adds the newest item to the index by key value; under the item lock.
    void IndexLastItem();
    // The indexes of the items with that key value, in the order they were added.
    std::span<const std::pair<DWORD, int>> ItemsWithValue(DWORD keyValue) const;
    // The key value of the item at index, 0 for none.
    DWORD ValueOf(int index);
    // Index of the first item under a window point, or -1.
    int ItemAt(CPoint point);
    CRect ItemRect(int index);
    // Checks exactly the items that the frame's rectangle meets.
    void CalFrameSelect();
    void HideTips();
    void ShowTipsFor(int index);
    // Repaints after a change of the hot or current key: only the two keys' rectangles.
    void RepaintKeys(int before, int after);
    void RepaintAll();
    // parts: where the control is drawn (control coordinates); keys elsewhere are skipped.
    void RenderKeyboard(HDC dc, std::span<const CRect> parts);
    void RenderColours(HDC dc, std::span<const CRect> parts);
    void RenderColourPixels(PixelCanvas& canvas, std::span<const CRect> parts, const Image& beneath);
    // One part the general way; under the item lock.
    void RenderColourPart(PixelCanvas& canvas, const CRect& part, const Image& beneath);
    void RenderSelection(HDC dc, std::span<const CRect> parts);
    const Image& PictureForType() const;
    void Notify(UINT code, int index);

    std::recursive_mutex m_itemLock;
    std::vector<std::unique_ptr<KEY_INFO>> m_items;
    // (key value, index) sorted by value: music sets every key's colour thirty times a
    // second, and a search through a hundred keys for each would cost more than the key.
    std::vector<std::pair<DWORD, int>> m_byValue;
    int m_nextOwnId = 0;
    Image m_picture;
    Image m_colourPicture;
    UINT m_type = 0;
    CPoint m_keyOffset { 50, 40 };
    COLORREF m_backColour = 0xFFFFFF;
    CRect m_backRect;
    int m_hotKey = -1;
    int m_currentKey = -1;
    DWORD m_currentKeyValue = 0;
    bool m_tipsEnabled = true;
    BOOL m_frameSelect = TRUE;
    KeyboardFrame m_frame;
    KeyboardCache m_cache;
    // Control coordinates, guarded by the item lock.
    std::vector<CRect> m_changedKeys;
    // The changed keys being repainted; kept to spare an allocation per frame.
    std::vector<CRect> m_repainting;
    std::unique_ptr<CKeyboardTips> m_tips;
    KeyColourPainter m_keyPainter;
    // The keys meeting the part being painted; kept to spare an allocation per frame.
    std::vector<KeyColourPainter::Key> m_partKeys;
};

} // namespace ZKUI
