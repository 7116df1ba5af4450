// VantorDriver: the configurator's window. One instance per user; a second start asks
// the first to show its window and ends.
#include "platform/audio/LoopbackSources.h"
#include "platform/core/KnownFolders.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SingleInstance.h"
#include "platform/hid/BackendSelection.h"
#include "platform/hid/DemoRequest.h"
#include "platform/hid/ReportTrace.h"
#include "platform/session/ResumeWatcher.h"
#include "platform/ui/PaintingWhileWaiting.h"
#include "platform/ui/TrayItem.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/app/AppOptions.h"
#include "vantordriver/app/HotplugPump.h"
#include "vantordriver/app/VantorDlg.h"
#include "vantordriver/app/WidgetReport.h"
#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/device/ModelTable.h"
#include "vantordriver/music/MusicPage.h"
#include "vantordriver/music/Visualizer.h"
#include "vantordriver/shell/DemoFolders.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/store/DataFolder.h"
#include "zkui/core/FontPreparation.h"
#include "zkui/render/SkinPrefetch.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace Ui = Platform::Ui;

namespace {

constexpr const char* kVersion = "1.0.0";
constexpr const char* kInstanceName = "Vantor";
constexpr const char* kLogArea = "VantorDriver";
constexpr Ui::DWORD kMainStyle = 0x96000000;
constexpr unsigned UM_WIDGET_REPORT = 0x8802;
constexpr int kTextExit = 7;

int Fail(int status, const std::string& text)
{
    std::fprintf(stderr, "VantorDriver: %s\n", text.c_str());
    return status;
}

bool StartDemo(const AppOptions& options)
{
    KeepDemoApart(!options.dataFolder.empty());
    const std::string memoryFolder = Platform::SettingsKey::Folder() + "keyboards/";
    ::setenv(Platform::Hid::kDemoMemoryVariable, memoryFolder.c_str(), 0);
    return Platform::Hid::StartDemo(*options.demoTypes);
}

std::vector<ModelEntry> Models(const AppOptions& options)
{
    std::vector<std::string> ignored;
    std::vector<ModelEntry> models = BuildModelTable(&ignored);
    for (const std::string& line : ignored)
        Platform::Log(Platform::LogLevel::Warning, kLogArea, "%s", line.c_str());
    if (options.demoTypes)
        for (ModelEntry& entry : DemoModelEntries(*options.demoTypes))
            models.push_back(std::move(entry));
    return models;
}

// What the Music page listens to. A source that cannot be opened leaves the page with
// silence standing in (the background picture and empty bars), and standIn set.
std::unique_ptr<Platform::Audio::LoopbackSource> OpenSound(const std::string& name, bool& standIn)
{
    std::string error;
    standIn = false;
    if (auto source = Platform::Audio::OpenLoopbackSource(name, error))
        return source;
    Platform::Log(Platform::LogLevel::Warning, kLogArea, "no sound can be captured for the Music page: %s", error.c_str());
    standIn = true;
    return Platform::Audio::OpenLoopbackSource("silence", error);
}

// The tray menu's entry that brings the window back; the text tables have none.
std::string ShowWindowText() { return UiLanguage() == kLanguageChinese ? "显示窗口" : "Show window"; }

} // namespace

int main(int argc, char** argv)
{
    // The window is drawn by cairo in memory, never through OpenGL; left alone, GDK
    // probes GLX to choose its visuals, which maps the whole Mesa stack (about 50 MB
    // resident with llvmpipe) into a program that stays in the tray all day. Set before
    // any thread starts; a user's own setting wins.
    setenv("GDK_GL", "disable", 0);
    WidgetReport::BlockSignal();
    std::string error;
    const auto options = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc),
        std::getenv(Platform::Hid::kDemoVariable), error);
    if (!options)
        return Fail(2, error + " (see VantorDriver --help)");
    if (options->help) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("VantorDriver %s\n", kVersion);
        return 0;
    }
    // Nothing of GTK's widget theme is on the first frame, which a user waits for; a
    // start in the tray makes its window with the theme as before.
    if (!options->minimized)
        Ui::DeferWidgetTheme();

    Platform::SingleInstance instance(kInstanceName);
    if (!instance.Acquire()) {
        if (!instance.RequestActivation())
            Platform::Log(Platform::LogLevel::Warning, kLogArea, "another VantorDriver holds the lock but did not answer");
        return 0;
    }
    if (!options->traceFile.empty() && !Platform::Hid::ReportTrace::Instance().SetFile(options->traceFile))
        return Fail(2, "--trace: cannot append to " + options->traceFile);
    if (!options->dataFolder.empty())
        SetDataFolder(options->dataFolder);
    if (options->demoTypes && !StartDemo(*options))
        return Fail(2, "no emulated keyboards of device types '" + *options->demoTypes
                + "' (known: 101, 102, 103, 201, 206, 301)");
    // The language names some of the skins; the demo keeps its settings apart.
    SetUiLanguage(options->language ? options->language : ProgramSettings::ChooseLanguage());
    if (options->language)
        ProgramSettings::WriteLanguage(options->language);
    // The first frame's skins are decoded, and fontconfig loads its configuration and
    // font caches, while the display opens; a start in the tray paints nothing yet.
    std::optional<ZKUI::SkinPrefetch> prefetch;
    std::optional<ZKUI::FontConfigurationLoad> fontConfiguration;
    if (!options->minimized) {
        prefetch.emplace(ZKUI::PaintManager::GetSkinFolder(), VantorDlg::FirstFrameSkins());
        fontConfiguration.emplace();
    }
    if (!Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error))
        return Fail(1, "cannot open the display: " + error);
    // The window system's settings are most of what the first window costs; where that
    // is safe, the first frame's fonts are loaded meanwhile.
    if (!options->minimized) {
        fontConfiguration.reset();
        ZKUI::FontPreparation fonts(VantorDlg::FirstFrameFonts(), VantorDlg::FirstFrameSample());
        if (Ui::LoadWindowSettings([&fonts] { fonts.Build(); }))
            fonts.Adopt();
    }

    if (!CreateStoreFolder())
        Platform::Log(Platform::LogLevel::Warning, kLogArea, "cannot create the data folder %sdb", DataFolder().c_str());

    int status = 1;
    {
        DeviceList devices;
        LibraryContext library;
        bool soundStandIn = false;
        std::unique_ptr<Platform::Audio::LoopbackSource> sound = OpenSound(options->soundSource, soundStandIn);
        if (!sound) {
            Ui::CloseWindowSystem();
            return Fail(1, "the Music page has no sound source");
        }
        Visualizer visualizer(*sound);
        VantorDlg dialog(devices, library, Platform::ApplicationFolder(), Models(*options));
        MusicPage music(dialog.Controller(), visualizer);
        dialog.AttachMusic(music);
        dialog.SetSoundCheck([&sound, soundStandIn] { return !soundStandIn && sound->IsCapturing(); });
        const Ui::DWORD style = options->minimized ? kMainStyle & ~Ui::WS_VISIBLE : kMainStyle;
        if (!dialog.Create(nullptr, "VantorDlg", style, 0, ZKUI::CRect(0, 0, VantorDlg::kWidth, VantorDlg::kHeight))) {
            Ui::CloseWindowSystem();
            return Fail(1, "cannot create the main window");
        }
        dialog.CenterWindow();
        const Ui::HWND window = dialog.GetSafeHwnd();

        // A later start asks for the window: the same way back as the tray's.
        instance.Listen([window] { Ui::PostMessage(window, VantorDlg::UM_TRAYICON, 0, Ui::WM_LBUTTONDOWN); });
        HotplugPump hotplug(
            [&dialog](const Platform::Hid::HotplugEvent& event) {
                if (event.change == Platform::Hid::HotplugChange::Arrival) {
                    // A keyboard plugged in is sent its profile; the window paints meanwhile.
                    const Ui::PaintingWhileWaiting painting;
                    dialog.Controller().OnInterfaceArrival(event.interfaceName);
                    dialog.PostMessageW(VantorDlg::UM_OFFER_KEYBOARD_ACCESS);
                } else
                    dialog.Controller().OnInterfaceRemoval(event.interfaceName);
            },
            window, VantorDlg::UM_HOTPLUG);
        dialog.OnOwnMessage(VantorDlg::UM_HOTPLUG, [&hotplug] { hotplug.Dispatch(); });
        WidgetReport report;
        if (report.Start(window, UM_WIDGET_REPORT))
            dialog.OnOwnMessage(UM_WIDGET_REPORT, [&report, &dialog] { report.Write(dialog); });

        // The sound server, the session bus with the tray host and the system bus are not
        // needed for the first frame, and each costs a connection (a session bus may even
        // be started for the program): a visible start opens them once the window shows.
        std::optional<Ui::TrayItem> tray;
        std::optional<Platform::ResumeWatcher> resume;
        const auto startServices = [&] {
            // What the first frame did not take is not needed.
            prefetch.reset();
            visualizer.Start();
            tray.emplace(kInstanceName, ZKUI::PaintManager::GetSkinFolder() + VantorDlg::kIconSkin, kInstanceName,
                std::vector<Ui::TrayItem::Entry> {
                    { ShowWindowText(),
                        [window] { Ui::PostMessage(window, VantorDlg::UM_TRAYICON, 0, Ui::WM_LBUTTONDOWN); } },
                    { GetText(kTextExit),
                        [window] { Ui::PostMessage(window, Ui::WM_COMMAND, VantorDlg::ID_TRAY_EXIT, 0); } } });
            dialog.SetTrayAvailable(tray->IsHosted());
            // After a suspend the keyboard may have lost what it was sent; the watcher calls
            // on this thread, from the main loop.
            resume.emplace([&dialog] { dialog.Controller().OnSystemResumed(); });
        };
        dialog.SetLanguageFollower([&tray] {
            if (tray)
                tray->Relabel({ ShowWindowText(), GetText(kTextExit) });
        });

        int show = Ui::SW_SHOW;
        if (options->minimized) {
            // Whether the tray can bring the window back decides how it starts.
            startServices();
            show = tray->IsHosted() ? Ui::SW_HIDE : Ui::SW_SHOWMINIMIZED;
        } else {
            dialog.AfterFirstFrame(startServices);
        }
        dialog.ShowModal(show);
        status = dialog.ExitCode();
        if (Ui::IsWindow(window))
            dialog.DestroyWindow();
    }
    Ui::CloseWindowSystem();
    return status;
}
