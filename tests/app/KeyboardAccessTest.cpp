// The window's answer to a keyboard this user may not open: the H70 is plugged in but
// every open is refused for lack of permission, as a hidraw node without the udev rule
// is. The dialog explains it and its "Install" runs pkexec — here a stand-in first on
// PATH that records its arguments — after which the keyboard opens and is found
// without a restart.
#include "tests/app/VantorDlgFixture.h"
#include "vantordriver/app/KeyboardAccessDlg.h"
#include "vantordriver/app/VantorDlg.h"
#include "platform/core/KnownFolders.h"
#include "platform/ui/InputSimulator.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/controls/base/MControlFont.h"
#include "zkui/core/PaintManager.h"

#include <cerrno>
#include <csignal>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

using Dlg = KeyboardAccessDlg;

class KeyboardAccessTest : public VantorDlgFixture {
protected:
    static constexpr DWORD kTrayStyle = kShownStyle & ~Ui::WS_VISIBLE;

    void SetUp() override
    {
        VantorDlgFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Platform::MakeDirectoryPath(m_tools.Path()));
        Plug(301);
        // Refused until the rule is "installed": the stand-in pkexec has run and succeeded.
        std::get<std::unique_ptr<Emulator::V5udKeyboard>>(m_keyboard)->Device().RefuseOpens([this] {
            return ::access(Granted().c_str(), F_OK) != 0;
        });
    }
    // A pkexec that writes its arguments, one per line, and ends with this status;
    // with status 0 the rule counts as installed.
    void StandInPkexec(int status)
    {
        const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_tools / "arguments" + "'\n"
            + (status == 0 ? "touch '" + Granted() + "'\n" : "") + "exit " + std::to_string(status) + "\n";
        ASSERT_TRUE(Platform::WriteFileAtomically(m_tools / "pkexec", script));
        ASSERT_EQ(::chmod((m_tools / "pkexec").c_str(), 0755), 0);
    }
    std::string Granted() const { return m_tools / "granted"; }
    // A pkexec that counts its starts, notes its process id and waits until the test
    // answers for the user (Answer), then grants access; unanswered for ten seconds, it
    // gives up as a dismissed agent would.
    void SlowStandInPkexec()
    {
        const std::string script = "#!/bin/sh\necho $$ >> '" + m_tools / "started" + "'\nwaited=0\nwhile [ ! -e '"
            + m_tools / "answer" + "' ]; do\n  [ $waited -ge 1000 ] && exit 126\n  sleep 0.01; waited=$((waited + 1))\ndone\ntouch '"
            + Granted() + "'\n";
        ASSERT_TRUE(Platform::WriteFileAtomically(m_tools / "pkexec", script));
        ASSERT_EQ(::chmod((m_tools / "pkexec").c_str(), 0755), 0);
    }
    void Answer() { ASSERT_TRUE(Platform::WriteFileAtomically(m_tools / "answer", "")); }
    // The process ids of the pkexec runs so far.
    std::vector<pid_t> PkexecStarts() const
    {
        std::vector<pid_t> started;
        std::istringstream lines(Platform::ReadWholeFile(m_tools / "started").value_or(""));
        for (pid_t pid = 0; lines >> pid;)
            started.push_back(pid);
        return started;
    }

    // The access dialog as it stands, read the next time its loop waits.
    void WhenShown(std::function<void(Dlg&)> step)
    {
        Ui::Headless()->WhenIdle([this, step] {
            Dlg* open = m_dialog ? m_dialog->KeyboardAccess().OpenDialog() : nullptr;
            ASSERT_NE(open, nullptr) << "the access dialog is open";
            step(*open);
        });
    }
    // The dialog's loop goes on while pkexec runs; on the virtual clock it would race
    // through the window's timers meanwhile, so the next wait holds until pkexec's end
    // is queued for the dialog (at once when no install runs).
    void WhenInstallEnds()
    {
        WhenShown([](Dlg& dialog) {
            Ui::MSG queued;
            for (int waited = 0; dialog.Installing() && waited < 3000; ++waited) {
                if (Ui::PeekMessage(&queued, dialog.GetSafeHwnd(), Dlg::kInstallEnded, Dlg::kInstallEnded, Ui::PM_NOREMOVE))
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_FALSE(dialog.Installing()) << "pkexec's end never came";
        });
    }
    static std::string Shows(Dlg& dialog, unsigned id)
    {
        auto* titled = dynamic_cast<MControlFont*>(dialog.GetControl(id));
        return titled ? titled->GetTitle() : "<none>";
    }
    static void Click(Dlg& dialog, unsigned id)
    {
        CRect rect = dialog.GetControl(id)->GetRect();
        dialog.ClientToScreen(&rect);
        Ui::Input().Click({ (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 });
    }

    TestSupport::TempDir m_tools;
    TestSupport::ScopedEnv m_path { "PATH", m_tools.Path() + ":" + std::string(std::getenv("PATH")) };
};

} // namespace

TEST_F(KeyboardAccessTest, InstallRunsPkexecOnceAndTheKeyboardIsConnectedWithoutARestart)
{
    SetUiLanguage(kLanguageChinese);
    StandInPkexec(0);
    const std::string helper = Platform::ApplicationFolder() + "vantor-udev-setup";
    std::map<unsigned, std::string> shown;
    WhenShown([&](Dlg& dialog) {
        for (unsigned id : { Dlg::kTitle, Dlg::kCommand, Dlg::kInstallButton, Dlg::kDismissButton })
            shown[id] = Shows(dialog, id);
        Click(dialog, Dlg::kInstallButton);
    });
    WhenInstallEnds();

    VantorDlg& window = OpenWindow();

    EXPECT_EQ(shown, (std::map<unsigned, std::string> { { Dlg::kTitle, "需要键盘访问权限" },
                         { Dlg::kCommand, "pkexec " + helper }, { Dlg::kInstallButton, "安装" },
                         { Dlg::kDismissButton, "关闭" } }));
    // One argument, the helper itself: no shell took the command apart.
    EXPECT_EQ(Platform::ReadWholeFile(m_tools / "arguments").value_or(""), helper + "\n");
    EXPECT_EQ(window.KeyboardAccess().OpenDialog(), nullptr);
    EXPECT_TRUE(window.Controller().DevicePresent());
    EXPECT_EQ(window.Controller().DeviceType(), 301);
    EXPECT_FALSE(m_trace.Reports("set-feature").empty()) << "the profile went to the keyboard found";
    EXPECT_EQ(window.ToastHistory(), std::vector<std::string> { "设备已连接!" });
}

TEST_F(KeyboardAccessTest, AFailedInstallIsWordedInTheDialogAndLeavesTheKeyboardUnconnected)
{
    struct Case {
        const char* what;
        int pkexecStatus; // -1: no pkexec on PATH
        std::string words;
    };
    const Case cases[] = {
        { "dismissed", 126, "The authorisation was cancelled; nothing was installed." },
        { "refused", 127, "The administrator's authorisation was refused; nothing was installed." },
        { "no pkexec", -1, "pkexec could not be started (is polkit installed?). Install the rule with the command above." },
        { "helper failed", 3, "The rule could not be installed; the log says why." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ScopedEnv path("PATH", c.pkexecStatus < 0 ? m_tools.Path() + "absent" : ::getenv("PATH"));
        if (c.pkexecStatus >= 0)
            StandInPkexec(c.pkexecStatus);
        std::string explanation, outcome;
        WhenShown([&](Dlg& dialog) {
            explanation = Shows(dialog, Dlg::kExplanation);
            Click(dialog, Dlg::kInstallButton);
        });
        WhenInstallEnds();
        WhenShown([&](Dlg& dialog) {
            outcome = Shows(dialog, Dlg::kOutcome);
            Click(dialog, Dlg::kDismissButton);
        });

        VantorDlg& window = OpenWindow();

        EXPECT_EQ(explanation,
            "A keyboard is plugged in, but this user may not open it. Install the udev rule that gives the user at "
            "the seat access to the keyboards? An administrator's password may be asked for.");
        EXPECT_EQ(outcome, c.words);
        EXPECT_EQ(window.KeyboardAccess().OpenDialog(), nullptr);
        EXPECT_FALSE(window.Controller().DevicePresent());
        EXPECT_TRUE(window.ToastHistory().empty());
        window.DestroyWindow();
    }
}

TEST_F(KeyboardAccessTest, StartedInTheTrayTheOfferWaitsUntilTheWindowIsBroughtUp)
{
    StandInPkexec(0);
    bool windowShownFirst = false;
    WhenShown([&](Dlg& dialog) {
        windowShownFirst = m_dialog->IsWindowVisible();
        Click(dialog, Dlg::kInstallButton);
    });
    WhenInstallEnds();

    VantorDlg& window = OpenWindow(kTrayStyle);
    EXPECT_FALSE(window.Controller().DevicePresent());
    window.ShowFromTray();
    Pump();

    EXPECT_TRUE(windowShownFirst) << "the dialog came with the window, not before it";
    EXPECT_TRUE(window.Controller().DevicePresent());
}

TEST_F(KeyboardAccessTest, WhilePolkitAsksTheWindowPaintsAndASecondInstallIsNotStarted)
{
    SlowStandInPkexec();
    bool hiddenWhileAsking = false;
    bool windowRepainted = false;
    bool windowDisabled = false;
    WhenShown([](Dlg& dialog) { Click(dialog, Dlg::kInstallButton); });
    WhenShown([&](Dlg& dialog) {
        hiddenWhileAsking = !dialog.IsWindowVisible();
        // Pressed again meanwhile (by a key, say): polkit asks once.
        dialog.OnMessage(Dlg::kInstallButton, MCTL_CLICKED, 0, 0);
        Ui::InvalidateRect(m_dialog->GetSafeHwnd(), nullptr, FALSE);
        windowDisabled = !Ui::IsWindowEnabled(m_dialog->GetSafeHwnd());
    });
    WhenShown([&](Dlg&) {
        Ui::RECT update;
        windowRepainted = !Ui::GetUpdateRect(m_dialog->GetSafeHwnd(), &update, FALSE);
        Answer();
    });
    WhenInstallEnds();

    VantorDlg& window = OpenWindow();

    EXPECT_TRUE(hiddenWhileAsking);
    EXPECT_TRUE(windowRepainted) << "the window painted while pkexec ran";
    EXPECT_TRUE(windowDisabled) << "the window's controls wait for the dialog";
    EXPECT_EQ(PkexecStarts().size(), 1u);
    EXPECT_EQ(window.KeyboardAccess().OpenDialog(), nullptr);
    EXPECT_TRUE(window.Controller().DevicePresent()) << "the answer arrived after and the keyboard was found";
    EXPECT_EQ(window.ToastHistory(), std::vector<std::string> { "Device connected!" });
}

TEST_F(KeyboardAccessTest, TheProgramEndedWhilePolkitAsksTakesNoLateAnswerAndLeavesNoZombie)
{
    SlowStandInPkexec();
    WhenShown([](Dlg& dialog) { Click(dialog, Dlg::kInstallButton); });
    // The tray item's exit while the agent still asks.
    WhenShown([this](Dlg&) { Ui::PostMessage(m_dialog->GetSafeHwnd(), Ui::WM_COMMAND, VantorDlg::ID_TRAY_EXIT, 0); });

    VantorDlg& window = OpenWindow();
    Pump();
    ASSERT_FALSE(Ui::IsWindow(window.GetSafeHwnd()));
    EXPECT_EQ(window.KeyboardAccess().OpenDialog(), nullptr);
    Answer();

    // pkexec answers after the window has gone: nothing is posted to it, and the
    // process is reaped (a zombie would still take signals). The stand-in notes its
    // start once its shell gets that far, which on a loaded machine can be after the
    // window went.
    std::vector<pid_t> started = PkexecStarts();
    for (int waited = 0; started.empty() && waited < 1000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        started = PkexecStarts();
    }
    ASSERT_EQ(started.size(), 1u);
    bool reaped = false;
    for (int waited = 0; !reaped && waited < 1000; ++waited) {
        reaped = ::kill(started.front(), 0) != 0 && errno == ESRCH;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(reaped);
    Pump();
    EXPECT_FALSE(window.Controller().DevicePresent());
    EXPECT_TRUE(window.ToastHistory().empty());
}
