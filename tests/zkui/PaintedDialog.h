#pragma once

#include "tests/zkui/TestControl.h"
#include "tests/zkui/TestDialog.h"
#include "zkui/render/MRender.h"

#include <string>

namespace ZkuiTest {

// A dialog painted by its paint manager alone, with helpers to add test controls and
// to paint into a surface of the test's own.
class PaintedDialog : public MDialog {
public:
    HWND CreateAt(CRect rect, DWORD exStyle = 0);
    TestControl* Add(UINT id, CRect rect, ARGB colour = 0xFF2A2D37);
    // Paints update (default: all of the client) into a fresh client-sized surface.
    Image Paint(CRect update = {}, double scale = 1.0);
    void OnTimer(UINT id) override;

    std::vector<UINT> timers;
};

// A folder of its own under the test temp folder, emptied per call.
std::string FreshFolder(const std::string& name);
// Dispatches what is ready, without waiting.
void PumpReady();
// Dispatches messages until done() holds or limitMs of virtual time passed.
bool PumpUntil(const std::function<bool()>& done, uint32_t limitMs = 10'000);
// Distance of two colours, the largest channel difference.
int ColourDistance(ARGB a, ARGB b);

} // namespace ZkuiTest
