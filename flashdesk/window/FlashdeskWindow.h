#pragma once

#include "flashdesk/FlashStation.h"
#include "flashdesk/FlashdeskSettings.h"
#include "flashdesk/ImageChoice.h"
#include "flashdesk/window/SlotCell.h"
#include "flashdesk/window/StationRelay.h"
#include "platform/hid/HotplugMonitor.h"

#include <gtk/gtk.h>

#include <array>
#include <memory>
#include <string>

namespace Flashdesk {

// The tool's main window: the sixteen slot cells, the counters, the status, version
// and firmware fields, the language buttons and the buttons that start, refresh,
// open the settings and end. The station's reports reach it through the main loop
// only; device changes come from the HID layer's hot-plug monitor.
class FlashdeskWindow final : public StationObserver {
public:
    FlashdeskWindow(ImageToFlash image, Language language, std::string configPath);
    ~FlashdeskWindow() override;
    FlashdeskWindow(const FlashdeskWindow&) = delete;
    FlashdeskWindow& operator=(const FlashdeskWindow&) = delete;

    GtkWindow* Window() const { return GTK_WINDOW(m_window); }
    // Scans twice, fills the slots and switches the automatic start on.
    void Open();
    // "Start All": every idle slot.
    void StartAll();
    void SetLanguage(Language language);
    RunCounters Counters() const { return m_station.Counters(); }

    // Station reports, on the main thread.
    void SlotAssigned(size_t slot, bool identified, int remaining) override;
    void SlotFreed(size_t slot) override;
    void RunStarted(size_t slot, uint16_t serialNumber) override;
    void SlotStatus(size_t slot, FlashStatus status) override;
    void SlotProgress(size_t slot, int percent) override;
    void RunEnded(size_t slot, FlashResult result, uint16_t serialNumber, RunCounters counters) override;
    void RunsSettled(bool anyRunning) override;
    void KeyboardVersion(const std::string& version) override;

private:
    enum class StatusField { Waiting, Burning, Pass, Fail };

    GtkWidget* BuildSlots();
    GtkWidget* BuildFooter();
    GtkWidget* Group(GtkWidget** frame, GtkWidget* content);
    GtkWidget* Button(const char* name, GCallback onClick);
    void ApplyTexts();
    void ShowStatusField(StatusField field);
    void ShowCounters(RunCounters counters);
    // Refresh: scans twice (switching keyboards in normal mode) and fills the slots.
    void Refresh();
    // After a device change: one scan, slots freed and filled, the automatic start.
    void DevicesChanged(bool removal);
    void RefreshStartButton();
    void ArmAutomaticStart();
    void OpenSettings();
    void ApplySettings(const FlashdeskSettings& settings);

    static gboolean OnTick(gpointer self);
    static gboolean OnHotplug(gint, GIOCondition, gpointer self);

    Language m_language;
    std::string m_configPath;
    FlashdeskSettings m_settings; // as last taken from the dialog (or config.ini)
    StatusField m_statusField = StatusField::Waiting;
    bool m_automaticStart = false;
    int m_ticks = 0;
    // A keyboard flashed since the last refresh restarts in normal mode; device
    // changes then leave keyboards in normal mode alone, or it would be flashed again.
    bool m_flashedSinceRefresh = false;

    GtkWidget* m_window = nullptr;
    std::array<std::unique_ptr<SlotCell>, kSlotCount> m_cells;
    GtkWidget* m_versionFrame = nullptr;
    GtkWidget* m_buildLabel = nullptr;
    GtkWidget* m_versionLabel = nullptr;
    GtkWidget* m_statisticsFrame = nullptr;
    GtkWidget* m_successCaption = nullptr;
    GtkWidget* m_successCount = nullptr;
    GtkWidget* m_failCaption = nullptr;
    GtkWidget* m_failCount = nullptr;
    GtkWidget* m_statusLabel = nullptr;
    GtkWidget* m_settingsFrame = nullptr;
    GtkWidget* m_pathCaption = nullptr;
    GtkWidget* m_pathLabel = nullptr;
    GtkWidget* m_settingsButton = nullptr;
    std::array<GtkWidget*, 3> m_languageButtons {};
    GtkWidget* m_refreshButton = nullptr;
    GtkWidget* m_startButton = nullptr;
    GtkWidget* m_exitButton = nullptr;
    guint m_timer = 0;
    guint m_hotplugWatch = 0;
    bool m_sawRemoval = false;

    // Declared last: the station's workers stop before the relay and the widgets go.
    StationRelay m_relay { *this };
    FlashStation m_station;
    Platform::Hid::HotplugMonitor m_hotplug { [this](const Platform::Hid::HotplugEvent& event) {
        m_sawRemoval = m_sawRemoval || event.change == Platform::Hid::HotplugChange::Removal;
    } };
};

} // namespace Flashdesk
