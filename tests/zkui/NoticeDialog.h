#pragma once

#include "tests/zkui/PaintedDialog.h"

#include <tuple>
#include <vector>

namespace ZkuiTest {

// id, code, wParam, lParam of a notification as the dialog received it.
using Notice = std::tuple<UINT, UINT, WPARAM, LPARAM>;

// A painted dialog that records every notification its controls raise.
class NoticeDialog : public PaintedDialog {
public:
    NoticeDialog() { CreateAt({ 100, 100, 500, 400 }); }

    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        notices.emplace_back(id, code, wParam, lParam);
        return 0;
    }

    template <typename Control> Control* Make(const char* className, CRect rect, UINT id = 9)
    {
        return dynamic_cast<Control*>(CreateControl(className, id, rect, "Text"));
    }

    std::vector<Notice> notices;
};

} // namespace ZkuiTest
