/*
 * Implements the helpers declared with PaintedDialog. The dialog is created as a visible popup,
 * test controls go to its paint manager, and painting goes into a fresh surface; timers are
 * recorded as they fire. Free functions make per-process temp folders that are removed at exit,
 * pump messages with or without a limit, and measure colour distance.
 */
#include "tests/zkui/PaintedDialog.h"

#include "platform/core/Clock.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace Ui = Platform::Ui;

namespace ZkuiTest {

HWND PaintedDialog::CreateAt(CRect rect, DWORD exStyle)
{
    return Create(nullptr, "PaintedDialog", Ui::WS_POPUP | Ui::WS_VISIBLE, exStyle, rect);
}

TestControl* PaintedDialog::Add(UINT id, CRect rect, ARGB colour)
{
    auto* control = new TestControl(this, id, rect, colour);
    m_paintManager.AddControl(control);
    return control;
}

Image PaintedDialog::Paint(CRect update, double scale)
{
    // The surface matches the last client size. An empty update stands for the whole client.
    const CRect client = GetLastClientRect();
    Image surface = MRender::CreateARGB32Bitmap(client.Width(), client.Height(), scale);
    m_paintManager.PaintInto(surface, update.IsRectEmpty() ? client : update);
    return surface;
}

void PaintedDialog::OnTimer(UINT id) { timers.push_back(id); }

namespace {

// Tests run as parallel processes, and other checkouts share the temp folder: each
// process keeps folders of its own and removes them when it ends.
class FolderSweeper {
public:
    // Runs when the function-local static is destroyed at normal exit. The error_code overload
    // makes a failed removal neither throw nor stop the rest.
    ~FolderSweeper()
    {
        std::error_code ignored;
        for (const std::filesystem::path& folder : m_folders)
            std::filesystem::remove_all(folder, ignored);
    }
    void Keep(const std::filesystem::path& folder) { m_folders.push_back(folder); }

private:
    std::vector<std::filesystem::path> m_folders;
};

} // namespace

std::string FreshFolder(const std::string& name)
{
    static FolderSweeper sweeper;
    const std::filesystem::path folder
        = std::filesystem::path(::testing::TempDir()) / ("zkui-" + name + "-" + std::to_string(::getpid()));
    // Clears what an earlier call with the same name left in this process, so each call starts
    // empty. This overload throws on failure.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    sweeper.Keep(folder);
    // The trailing slash lets callers append a file name directly.
    return folder.string() + "/";
}

void PumpReady()
{
    Ui::MSG msg;
    // A WM_QUIT ends the pump. PM_REMOVE has already taken it off the queue, and it is not
    // dispatched.
    while (Ui::PeekMessage(&msg, nullptr, 0, 0, Ui::PM_REMOVE) && msg.message != Ui::WM_QUIT) {
        Ui::TranslateMessage(&msg);
        Ui::DispatchMessage(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, uint32_t limitMs)
{
    // Measured on the platform clock, the virtual time that PumpUntil's limit is given in.
    const uint64_t end = Platform::CurrentClock().NowMs() + limitMs;
    Ui::MSG msg;
    while (!done()) {
        if (Platform::CurrentClock().NowMs() > end)
            return false;
        // Never waits past the limit: a timer of the test's own ends the wait.
        const UINT_PTR guard = Ui::SetTimer(nullptr, 0, limitMs, nullptr);
        // GetMessage returns false for WM_QUIT, which ends the wait as a failure.
        if (!Ui::GetMessage(&msg, nullptr, 0, 0))
            return false;
        // Killed each round, so guard timers never pile up.
        Ui::KillTimer(nullptr, guard);
        Ui::TranslateMessage(&msg);
        Ui::DispatchMessage(&msg);
    }
    return true;
}

int ColourDistance(ARGB a, ARGB b)
{
    int largest = 0;
    // Compares the four bytes one at a time, so ColourDistance(0xFE575757, 0xFF575757) is 1.
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return largest;
}

} // namespace ZkuiTest
