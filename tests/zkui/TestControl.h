#pragma once

#include "zkui/controls/base/MControlFont.h"

#include <string>
#include <vector>

namespace ZkuiTest {

using namespace ZKUI;

// A control that paints its rectangle in one colour through the state cache, counts
// how often it renders and records the input it gets.
class TestControl : public MControlFont {
public:
    TestControl(MObject* parent, UINT id, CRect rect, ARGB colour = 0xFF2A2D37)
        : MControlFont(parent, id, rect, "", TRUE, TRUE), colour(colour)
    {
    }

    void DrawControl(HDC& dc, CRect) override;
    int OnControlMouseMove(UINT, CPoint point) override;
    int OnControlLButtonDown(UINT, CPoint point) override;
    int OnControlLButtonUp(UINT, CPoint point) override;
    int OnControlScroll(int bar, UINT towardsUser, CPoint) override;
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;
    int OnControlTimer() override;

    ARGB colour;
    int renders = 0;
    int timerTicks = 0;
    bool takesScroll = true;
    bool takesKeys = false;
    std::vector<std::string> events;
    std::vector<UINT> keyModifiers;
};

} // namespace ZkuiTest
