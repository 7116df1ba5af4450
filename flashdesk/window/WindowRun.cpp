/*
 * Runs the window mode in order: GTK setup, message boxes shown through GTK, the single-instance
 * check, optional demo boot loaders, the image choice, then the window and its main loop. Any step
 * that fails returns 1 before the window opens.
 */
#include "flashdesk/window/WindowRun.h"

#include "flashdesk/DemoBootLoaders.h"
#include "flashdesk/FlashdeskSettings.h"
#include "flashdesk/ImageChoice.h"
#include "flashdesk/SingleTool.h"
#include "flashdesk/window/FlashdeskWindow.h"
#include "flashdesk/window/MessageDialogs.h"
#include "flashdesk/window/WidgetReport.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SingleInstance.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>

namespace Flashdesk {
namespace {

// In demo mode SIGUSR1 plugs in one more emulated boot loader, as a person plugging
// in one more keyboard would (kill -USR1 <pid>).
void PlugBootLoaderOnSignal()
{
    // The handler runs from the main loop, and CONTINUE keeps it for every later SIGUSR1.
    g_unix_signal_add(SIGUSR1, +[](gpointer) -> gboolean {
        PlugDemoBootLoaders(1);
        return G_SOURCE_CONTINUE;
    }, nullptr);
}

} // namespace

int RunWindow(const FlashdeskOptions& options)
{
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "Flashdesk: no display to open the window on; Flashdesk --batch runs without one\n");
        return 1;
    }
    PresentMessageBoxesWithGtk();

    // The instance is held until RunWindow returns, which is after gtk_main ends.
    Platform::SingleInstance instance(kInstanceName);
    if (!instance.Acquire()) {
        Platform::ShowMessageBox(kAlreadyRunningTitle, kAlreadyRunning);
        return 1;
    }
    if (options.demoBootLoaders > 0) {
        if (!PlugDemoBootLoaders(options.demoBootLoaders))
            return 1;
        PlugBootLoaderOnSignal();
    }
    std::optional<ImageToFlash> chosen = ChooseImage(options);
    if (!chosen)
        return 1;

    // A language given in the options wins over the system language.
    FlashdeskWindow window(std::move(*chosen), options.language.value_or(SystemLanguage()), ConfigFilePath());
    // Installed before Open, so the map-event handler is already connected when the window first
    // maps.
    InstallWidgetReport(GTK_WIDGET(window.Window()));
    window.Open();
    gtk_main();
    return 0;
}

} // namespace Flashdesk
