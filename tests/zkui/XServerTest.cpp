/*
 * Sets up each X server test: skips when no display is set, points the skin folder at the suite's
 * skins, and opens the GTK window system, which TearDown closes only if it was opened before it
 * clears the skin folder.
 */
#include "tests/zkui/XServerTest.h"

#include "platform/ui/WindowSystem.h"
#include "zkui/core/PaintManager.h"

#include <cstdlib>
#include <string>

namespace Ui = Platform::Ui;

namespace ZkuiTest {

void XServerTest::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    // An unset or empty DISPLAY skips the test before anything is opened.
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    ZKUI::PaintManager::SetSkinFolder(VANTOR_SKIN_FOLDER);
    std::string error;
    m_open = Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error);
    ASSERT_TRUE(m_open) << error;
}

void XServerTest::TearDown()
{
    // A skipped or failed SetUp leaves m_open false, so the window system is closed only after a
    // successful open.
    if (m_open)
        Ui::CloseWindowSystem();
    ZKUI::PaintManager::SetSkinFolder("");
}

} // namespace ZkuiTest
