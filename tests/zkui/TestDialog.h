#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/core/MDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ZkuiTest {

using namespace ZKUI;

// A dialog that records what reaches its virtual operations and paints itself in one
// colour.
class TestDialog : public MDialog {
public:
    HWND CreateAt(CRect rect, HWND parent = nullptr, DWORD style = 0x96000000, DWORD exStyle = 0);

    void InitUI(CRect client) override;
    void UISize(CRect client) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(UINT flags, CPoint point) override;
    LRESULT OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    LRESULT OnPaint() override;
    void OnTimer(UINT id) override;

    void SetWindowAlpha(BYTE alpha) { m_windowAlpha = alpha; }
    void SetColorKey(COLORREF key) { m_colorKey = key; }

    std::vector<std::string> calls;
    CRect initClient;
    std::vector<std::pair<UINT, UINT>> notifications;
    std::vector<CPoint> presses;
    std::vector<UINT> keys;
    std::vector<UINT> timers;
    // Straight ARGB the dialog paints itself with.
    uint32_t colour = 0xFFFFFFFF;
    std::function<void(TestDialog&)> onTimer;
};

// A headless window system on a virtual clock for each test.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Platform::Ui::OpenWindowSystem(Platform::Ui::BackendKind::Headless)); }
    void TearDown() override { Platform::Ui::CloseWindowSystem(); }

    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_scopedClock { m_clock };
};

} // namespace ZkuiTest
