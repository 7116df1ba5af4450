/*
 * Runs a dialog as a scripted walk in which a 100 ms timer advances a step counter and calls the
 * subclass's OnStep with it. Awaiting lets a step ask to be run again on the next tick until what
 * it waits for is ready or its patience runs out. OnScreen and Shoot turn client coordinates into
 * screen coordinates by using the rect recorded in Run, so they are meaningful only after Run has
 * started.
 */
#include "tests/zkui/SteppedDialog.h"

#include "platform/ui/WindowSystem.h"
#include "tests/support/Artifacts.h"

#include <gtest/gtest.h>

#include <utility>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace ZkuiTest {

int SteppedDialog::Run(const std::string& title, CRect rect)
{
    m_rect = rect;
    if (!Create(nullptr, title.c_str(), Ui::WS_POPUP | Ui::WS_VISIBLE, 0, rect)) {
        ADD_FAILURE() << "the window \"" << title << "\" could not be made";
        return -1;
    }
    // The timer is set before ShowModal, whose loop then delivers the ticks until a step ends the
    // dialog.
    SetTimer(kStepTimer, kStepMs);
    return ShowModal(Ui::SW_SHOW);
}

void SteppedDialog::OnTimer(UINT)
{
    // A tick that follows a request to wait clears the flag and runs the same step again instead
    // of advancing.
    if (!std::exchange(m_repeat, false))
        ++m_step;
    OnStep(m_step);
}

bool SteppedDialog::Awaiting(bool ready)
{
    // The patience of 50 ticks at 100 ms each is five seconds; the counter is reset either way so
    // that the next wait starts from zero, and once patience runs out the step goes ahead as if it
    // were ready.
    if (ready || ++m_waitedTicks > kPatienceTicks) {
        m_waitedTicks = 0;
        return false;
    }
    m_repeat = true;
    return true;
}

CPoint SteppedDialog::OnScreen(CPoint client) const { return { m_rect.left + client.x, m_rect.top + client.y }; }

std::string SteppedDialog::Shoot(const std::string& name, CRect part) const
{
    // Moves the client-relative part by the window's screen origin before capturing.
    part.OffsetRect(m_rect.left, m_rect.top);
    cairo_surface_t* screen = Ui::CaptureScreen(part);
    const std::string path = TestSupport::ArtifactPath(name);
    // An empty artifact path skips writing, and the capture is destroyed in both cases.
    const bool saved = !path.empty() && cairo_surface_write_to_png(screen, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(screen);
    return saved ? path : std::string();
}

std::string SteppedDialog::Shoot(const std::string& name) const
{
    return Shoot(name, CRect(0, 0, m_rect.Width(), m_rect.Height()));
}

} // namespace ZkuiTest
