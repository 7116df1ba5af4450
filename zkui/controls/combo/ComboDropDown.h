#pragma once

#include "zkui/controls/combo/ComboItem.h"
#include "zkui/core/MDialog.h"

#include <functional>
#include <vector>

namespace ZKUI {

class CComboBoxList;

// The pop-up window "ComboWnd" that holds an open combo box's list. It deletes itself
// when its window is destroyed: after a pick, on Escape, and when it loses the
// activation (a press outside it).
class ZKUI_API ComboDropDown final : public MDialog {
public:
    using PickHandler = std::function<void(int index)>;
    using GoneHandler = std::function<void()>;
    static constexpr int kMargin = 6;
    static constexpr int kVisibleRows = 5;

    // Opens at screenRect (owner: the combo's dialog window).
    // The rows take the combo's font and text colour.
    struct Look {
        TextFont font;
        ARGB textColour = 0;
    };

    static ComboDropDown* Open(HWND owner, CRect screenRect, const std::vector<ComboItem>& items, int selected,
        const Look& look, PickHandler onPick, GoneHandler onGone);
    // Height for count items: at most five rows and the margins.
    static int HeightFor(int count);

    void InitUI(CRect client) override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    LRESULT PostNcDestroy() override;

    CComboBoxList* GetList() const { return m_list; }
    // Closes when the message loop next runs, never under the caller's feet.
    void RequestClose();
    // The combo is going away: no more reports to it.
    void Detach();

private:
    ComboDropDown(std::vector<ComboItem> items, int selected, const Look& look, PickHandler onPick, GoneHandler onGone);
    ~ComboDropDown() override;

    std::vector<ComboItem> m_items;
    int m_selected = -1;
    Look m_look;
    PickHandler m_onPick;
    GoneHandler m_onGone;
    CComboBoxList* m_list = nullptr;
    bool m_closing = false;
};

} // namespace ZKUI
