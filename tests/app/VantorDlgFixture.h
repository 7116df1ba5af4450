#pragma once

#include "tests/shell/ControllerFixture.h"
#include "vantordriver/app/VantorDlg.h"

#include <memory>

// The main window on the headless back end over the emulated-keyboard rig, opened the
// way the program opens it, with the suite's skins.
class VantorDlgFixture : public ControllerFixture {
protected:
    static constexpr ZKUI::DWORD kShownStyle = 0x96000000;

    void SetUp() override;
    void TearDown() override;

    // The window with the style; it has painted its first frame and started its
    // controller on whatever keyboard is plugged in.
    VantorDlg& OpenWindow(ZKUI::DWORD style = kShownStyle);
    // Runs every message waiting in the queue.
    static void Pump();

    std::unique_ptr<VantorDlg> m_dialog;
};
