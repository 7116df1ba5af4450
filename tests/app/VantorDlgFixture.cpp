/*
 * Sets up the headless window system with the suite's skin folder before each test. OpenWindow
 * builds the main window on the rig's devices, library and home folder, and pumps the queue until
 * it has painted and started. TearDown destroys any window still alive, then clears the skins and
 * closes the window system.
 */
#include "tests/app/VantorDlgFixture.h"

#include "platform/ui/WindowSystem.h"
#include "zkui/core/PaintManager.h"

namespace Ui = Platform::Ui;

void VantorDlgFixture::SetUp()
{
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Headless));
    ZKUI::PaintManager::SetSkinFolder(SKIN_FOLDER);
}

void VantorDlgFixture::TearDown()
{
    // The window is destroyed only while its handle is still a window, since a test may already
    // have closed it.
    if (m_dialog && Ui::IsWindow(m_dialog->GetSafeHwnd()))
        m_dialog->DestroyWindow();
    m_dialog.reset();
    ZKUI::PaintManager::SetSkinFolder("");
    // This comes last, after the window and its object are gone.
    Ui::CloseWindowSystem();
}

VantorDlg& VantorDlgFixture::OpenWindow(ZKUI::DWORD style)
{
    m_dialog = std::make_unique<VantorDlg>(m_devices, m_library, m_home.Dir() / "app/", EmulatedModels());
    EXPECT_NE(m_dialog->Create(nullptr, "VantorDlg", style, 0, ZKUI::CRect(0, 0, VantorDlg::kWidth, VantorDlg::kHeight)),
        nullptr);
    // The first frame, then the controller.
    Pump();
    Pump();
    return *m_dialog;
}

void VantorDlgFixture::Pump()
{
    Ui::MSG msg;
    while (Ui::PeekMessage(&msg, nullptr, 0, 0, Ui::PM_REMOVE) && msg.message != Ui::WM_QUIT) {
        Ui::TranslateMessage(&msg);
        Ui::DispatchMessage(&msg);
    }
}
