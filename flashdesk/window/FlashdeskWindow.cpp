/*
 * Builds and drives the tool's main GTK window around a flashing station: a grid of slot cells
 * above a footer with version, counters, status, settings, language and buttons. The window starts
 * from the saved settings and scans on Refresh and on each hotplug event. After a device change it
 * arms an automatic start, which the 500 ms timer fires once the changes have settled. The station
 * reports back through methods such as SlotAssigned, RunStarted and RunEnded, which update the
 * cells, status field and counters. The settings dialog returns new settings through
 * ApplySettings.
 */
#include "flashdesk/window/FlashdeskWindow.h"

#include "flashdesk/FlashdeskSettings.h"
#include "flashdesk/window/SettingsDialog.h"
#include "flashdesk/window/WindowTexts.h"
#include <glib-unix.h>

namespace Flashdesk {
namespace {

// The automatic start fires at the fifth tick of the 500 ms timer after a device
// change, which gives a boot loader plugged in with others time to be found with them.
constexpr guint kTickMs = 500;
constexpr int kAutomaticStartTicks = 5;
constexpr const char* kBuildText = "Build in May 18 2022";
constexpr const char* kNoVersion = "0000";

constexpr const char* kStyle = R"css(
.slot-cell { border-radius: 4px; background-color: #fbfbfa; }
.slot-number { font-weight: bold; color: #555555; }
.slot-status { font-weight: bold; }
.slot-status.succeeded, .slot-serial.succeeded { color: #0000ff; }
.slot-status.failed { color: #ff0000; }
.slot-serial { font-family: monospace; }
.slot-cell progressbar trough, .slot-cell progressbar progress { min-height: 8px; }
#status { font-size: 20px; font-weight: bold; }
#status.pass { color: #0000ff; }
#status.fail { color: #ff0000; }
#success, #fail { font-weight: bold; }
)css";

// The provider applies at application priority to the whole screen and styles the widgets by their
// names and classes. The screen keeps its own reference, so dropping ours does not free the
// provider. CSS errors go unreported, since no error pointer is passed.
void InstallStyle()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(
        gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

GtkWidget* NamedLabel(const char* name)
{
    GtkWidget* label = gtk_label_new("");
    gtk_widget_set_name(label, name);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    return label;
}

// Any widget that is neither a label nor a frame is treated as a button, which covers the radio
// buttons.
void SetText(GtkWidget* widget, WindowText text, Language language)
{
    const char* value = WindowTextFor(text, language).data(); // the tables hold literals
    if (GTK_IS_LABEL(widget))
        gtk_label_set_text(GTK_LABEL(widget), value);
    else if (GTK_IS_FRAME(widget))
        gtk_frame_set_label(GTK_FRAME(widget), value);
    else
        gtk_button_set_label(GTK_BUTTON(widget), value);
}

// The settings the window starts from: those saved in config.ini, else the defaults
// with the ids of the image's keyboard.
FlashdeskSettings StartingSettings(const ImageToFlash& image, const std::string& configPath)
{
    // The image's ids only matter when no config file exists; an existing file supplies its own
    // ids or the struct's defaults.
    FlashdeskSettings settings;
    settings.vendorId = image.vendorId;
    settings.productId = image.productId;
    return ReadSettingsOr(configPath, settings);
}

StationSettings ForStation(const FlashdeskSettings& settings)
{
    return { settings.vendorId, settings.productId, settings.serialNumberIncrease, settings.orientation };
}

} // namespace

// The image's bytes are moved into the station, which also receives the starting settings
// converted for it and the relay it reports through.
FlashdeskWindow::FlashdeskWindow(ImageToFlash image, Language language, std::string configPath)
    : m_language(language)
    , m_configPath(std::move(configPath))
    , m_settings(StartingSettings(image, m_configPath))
    , m_station(std::move(image.image), ForStation(m_settings), m_relay)
{
    m_station.SetSerialNumberBase(m_settings.serialNumber);

    InstallStyle();
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(m_window, "flashdesk");
    gtk_window_set_title(GTK_WINDOW(m_window), "Flashdesk");
    gtk_window_set_icon_name(GTK_WINDOW(m_window), "input-keyboard");
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    gtk_window_move(GTK_WINDOW(m_window), 0, 0);
    // Clearing m_window tells the destructor the widget is already gone. gtk_main_quit is called
    // only while a main loop is running.
    g_signal_connect_swapped(m_window, "destroy", G_CALLBACK(+[](FlashdeskWindow* self) {
        self->m_relay.Silence();
        self->m_window = nullptr;
        if (gtk_main_level() > 0)
            gtk_main_quit();
    }), this);

    GtkWidget* rows = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
    gtk_container_set_border_width(GTK_CONTAINER(rows), 10);
    gtk_box_pack_start(GTK_BOX(rows), BuildSlots(), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(rows), BuildFooter(), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(m_window), rows);

    ApplyTexts();
    // The timer runs for the window's whole life. The hotplug watch is added only when the monitor
    // is listening.
    m_timer = g_timeout_add(kTickMs, OnTick, this);
    if (m_hotplug.IsListening())
        m_hotplugWatch = g_unix_fd_add(m_hotplug.FileDescriptor(), G_IO_IN, OnHotplug, this);
    gtk_widget_show_all(m_window);
}

FlashdeskWindow::~FlashdeskWindow()
{
    // The hotplug id is 0 when no watch was added, and m_window is null once the destroy signal
    // has run.
    g_source_remove(m_timer);
    if (m_hotplugWatch)
        g_source_remove(m_hotplugWatch);
    if (m_window)
        gtk_widget_destroy(m_window);
}

GtkWidget* FlashdeskWindow::BuildSlots()
{
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_homogeneous(GTK_GRID(grid), TRUE);
    gtk_grid_set_row_homogeneous(GTK_GRID(grid), TRUE);
    constexpr int kColumns = 4;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        // Each cell's click toggles its own slot; the lambda captures the slot index by value.
        m_cells[slot] = std::make_unique<SlotCell>(slot, [this, slot] { m_station.ToggleSlot(slot); });
        GtkWidget* cell = m_cells[slot]->Widget();
        gtk_widget_set_size_request(cell, 200, -1);
        // Slots fill four columns: slot 6 goes to column 2, row 1.
        gtk_grid_attach(GTK_GRID(grid), cell, static_cast<int>(slot % kColumns), static_cast<int>(slot / kColumns), 1, 1);
    }
    return grid;
}

GtkWidget* FlashdeskWindow::Group(GtkWidget** frame, GtkWidget* content)
{
    *frame = gtk_frame_new("");
    gtk_container_set_border_width(GTK_CONTAINER(content), 8);
    gtk_container_add(GTK_CONTAINER(*frame), content);
    return *frame;
}

GtkWidget* FlashdeskWindow::Button(const char* name, GCallback onClick)
{
    GtkWidget* button = gtk_button_new_with_label("");
    gtk_widget_set_name(button, name);
    // The swapped connection passes the window as the handler's first argument, which is why the
    // handlers take a FlashdeskWindow* rather than the button.
    g_signal_connect_swapped(button, "clicked", onClick, this);
    return button;
}

GtkWidget* FlashdeskWindow::BuildFooter()
{
    GtkWidget* footer = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 10);

    GtkWidget* version = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    m_buildLabel = NamedLabel("build");
    gtk_label_set_text(GTK_LABEL(m_buildLabel), kBuildText);
    m_versionLabel = NamedLabel("version");
    gtk_label_set_text(GTK_LABEL(m_versionLabel), kNoVersion);
    gtk_box_pack_start(GTK_BOX(version), m_buildLabel, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(version), m_versionLabel, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(footer), Group(&m_versionFrame, version), FALSE, FALSE, 0);

    GtkWidget* statistics = gtk_grid_new();
    gtk_grid_set_column_spacing(GTK_GRID(statistics), 8);
    gtk_grid_set_row_spacing(GTK_GRID(statistics), 6);
    m_successCaption = NamedLabel("success.caption");
    m_successCount = NamedLabel("success");
    m_failCaption = NamedLabel("fail.caption");
    m_failCount = NamedLabel("fail");
    gtk_label_set_width_chars(GTK_LABEL(m_successCount), 4);
    gtk_label_set_width_chars(GTK_LABEL(m_failCount), 4);
    m_statusLabel = NamedLabel("status");
    gtk_label_set_width_chars(GTK_LABEL(m_statusLabel), 11);
    gtk_label_set_xalign(GTK_LABEL(m_statusLabel), 0.5);
    gtk_grid_attach(GTK_GRID(statistics), m_successCaption, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(statistics), m_successCount, 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(statistics), m_failCaption, 0, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(statistics), m_failCount, 1, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(statistics), m_statusLabel, 2, 0, 1, 2);
    gtk_box_pack_start(GTK_BOX(footer), Group(&m_statisticsFrame, statistics), FALSE, FALSE, 0);
    // Shows zero counters and the waiting text until the first run.
    ShowCounters({});
    ShowStatusField(StatusField::Waiting);

    GtkWidget* settings = gtk_grid_new();
    gtk_grid_set_column_spacing(GTK_GRID(settings), 8);
    gtk_grid_set_row_spacing(GTK_GRID(settings), 6);
    m_pathCaption = NamedLabel("path.caption");
    m_pathLabel = NamedLabel("path");
    // Ellipsizing at the start keeps the end of the path, the file name, visible within 18
    // characters; the full path is in the tooltip.
    gtk_label_set_ellipsize(GTK_LABEL(m_pathLabel), PANGO_ELLIPSIZE_START);
    gtk_label_set_width_chars(GTK_LABEL(m_pathLabel), 18);
    gtk_label_set_max_width_chars(GTK_LABEL(m_pathLabel), 18);
    gtk_widget_set_hexpand(m_pathLabel, TRUE);
    m_settingsButton = Button("settings-button", G_CALLBACK(+[](FlashdeskWindow* self) { self->OpenSettings(); }));
    gtk_widget_set_halign(m_settingsButton, GTK_ALIGN_START);
    gtk_grid_attach(GTK_GRID(settings), m_pathCaption, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(settings), m_pathLabel, 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(settings), m_settingsButton, 0, 1, 2, 1);
    gtk_box_pack_start(GTK_BOX(footer), Group(&m_settingsFrame, settings), TRUE, TRUE, 0);

    GtkWidget* languages = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    // Button i stands for the Language whose value is i, so these names and the button order must
    // follow the enum's order.
    constexpr std::array<const char*, 3> kLanguageNames { "lang.en", "lang.zh_CN", "lang.zh_TW" };
    GSList* group = nullptr;
    for (size_t i = 0; i < m_languageButtons.size(); ++i) {
        m_languageButtons[i] = gtk_radio_button_new_with_label(group, "");
        group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(m_languageButtons[i]));
        gtk_widget_set_name(m_languageButtons[i], kLanguageNames[i]);
        // The active button is set before the toggled handler is connected, so building the footer
        // never calls SetLanguage.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_languageButtons[i]), static_cast<size_t>(m_language) == i);
        g_signal_connect(m_languageButtons[i], "toggled", G_CALLBACK(+[](GtkToggleButton* button, gpointer data) {
            auto* self = static_cast<FlashdeskWindow*>(data);
            // A switch toggles two buttons, the old one off and the new one on, and only the
            // activation is acted on.
            if (!gtk_toggle_button_get_active(button))
                return;
            for (size_t j = 0; j < self->m_languageButtons.size(); ++j)
                if (GTK_WIDGET(button) == self->m_languageButtons[j])
                    self->SetLanguage(static_cast<Language>(j));
        }), this);
        gtk_box_pack_start(GTK_BOX(languages), m_languageButtons[i], FALSE, FALSE, 0);
    }
    gtk_widget_set_valign(languages, GTK_ALIGN_CENTER);
    gtk_box_pack_start(GTK_BOX(footer), languages, FALSE, FALSE, 0);

    GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    m_refreshButton = Button("refresh", G_CALLBACK(+[](FlashdeskWindow* self) { self->Refresh(); }));
    m_startButton = Button("start", G_CALLBACK(+[](FlashdeskWindow* self) { self->StartAll(); }));
    m_exitButton = Button("exit", G_CALLBACK(+[](FlashdeskWindow* self) { gtk_window_close(self->Window()); }));
    gtk_style_context_add_class(gtk_widget_get_style_context(m_startButton), "suggested-action");
    for (GtkWidget* button : { m_startButton, m_refreshButton, m_exitButton })
        gtk_box_pack_start(GTK_BOX(buttons), button, FALSE, FALSE, 0);
    gtk_widget_set_valign(buttons, GTK_ALIGN_CENTER);
    // Packed from the end, this column sits at the footer's right edge with Start on top.
    gtk_box_pack_end(GTK_BOX(footer), buttons, FALSE, FALSE, 0);
    return footer;
}

void FlashdeskWindow::ApplyTexts()
{
    SetText(m_versionFrame, WindowText::VersionGroup, m_language);
    SetText(m_statisticsFrame, WindowText::StatisticsGroup, m_language);
    SetText(m_successCaption, WindowText::Successes, m_language);
    SetText(m_failCaption, WindowText::Failures, m_language);
    SetText(m_settingsFrame, WindowText::SettingsGroup, m_language);
    SetText(m_pathCaption, WindowText::FirmwarePathLabel, m_language);
    SetText(m_settingsButton, WindowText::SettingsButton, m_language);
    SetText(m_startButton, WindowText::StartButton, m_language);
    SetText(m_refreshButton, WindowText::RefreshButton, m_language);
    SetText(m_exitButton, WindowText::ExitButton, m_language);
    SetText(m_languageButtons[0], WindowText::EnglishButton, m_language);
    SetText(m_languageButtons[1], WindowText::SimplifiedChineseButton, m_language);
    SetText(m_languageButtons[2], WindowText::TraditionalChineseButton, m_language);
    const std::string& path = m_settings.firmwarePath;
    gtk_label_set_text(GTK_LABEL(m_pathLabel), path.c_str());
    // A null tooltip removes it when no firmware path is set.
    gtk_widget_set_tooltip_text(m_pathLabel, path.empty() ? nullptr : path.c_str());
    for (const auto& cell : m_cells)
        cell->Render(m_language);
}

void FlashdeskWindow::SetLanguage(Language language)
{
    m_language = language;
    // Called from the toggled handler, the button is already active and no new signal is emitted.
    // Called from elsewhere, the handler runs and calls this again with the same language.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_languageButtons[static_cast<size_t>(language)]), TRUE);
    ApplyTexts();
}

void FlashdeskWindow::Open()
{
    // Refresh leaves the status field alone, so Open resets it to waiting before arming the
    // automatic start.
    Refresh();
    ShowStatusField(StatusField::Waiting);
    ArmAutomaticStart();
}

void FlashdeskWindow::StartAll()
{
    // A manual start cancels any pending automatic start.
    m_automaticStart = false;
    m_ticks = 0;
    if (m_station.StartAllIdle() > 0)
        ShowStatusField(StatusField::Burning);
}

void FlashdeskWindow::Refresh()
{
    // The first scan sends keyboards in normal mode to their boot loaders, the second
    // finds those that have restarted.
    m_flashedSinceRefresh = false;
    m_station.Scan();
    m_station.Scan();
    m_station.AssignSlots();
    RefreshStartButton();
}

void FlashdeskWindow::DevicesChanged(bool removal)
{
    // After a success since the last Refresh, the scan leaves keyboards as they are instead of
    // switching them.
    m_station.Scan(m_flashedSinceRefresh ? KeyboardSwitching::Leave : KeyboardSwitching::Switch);
    // Slots are freed before AssignSlots runs, so the assignment sees them as free in the same
    // pass.
    if (removal)
        m_station.FreeAbsentSlots();
    m_station.AssignSlots();
    RefreshStartButton();
    ArmAutomaticStart();
}

void FlashdeskWindow::RefreshStartButton()
{
    bool anyPresent = false;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        anyPresent = anyPresent || m_station.Slot(slot).state != SlotState::Free;
    // Start is usable while any slot is taken or the last scan found something.
    gtk_widget_set_sensitive(m_startButton, anyPresent || m_station.LastScanCount() > 0);
}

void FlashdeskWindow::ArmAutomaticStart()
{
    bool anyRunning = false;
    bool anyIdle = false;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        const SlotState state = m_station.Slot(slot).state;
        anyRunning = anyRunning || state == SlotState::Running;
        anyIdle = anyIdle || state == SlotState::Idle;
    }
    // Arming restarts the count, so each further device change delays the start. A change while
    // any slot is running does not arm it.
    if (!anyRunning && anyIdle) {
        m_automaticStart = true;
        m_ticks = 0;
    }
}

gboolean FlashdeskWindow::OnTick(gpointer data)
{
    auto* self = static_cast<FlashdeskWindow*>(data);
    if (!self->m_automaticStart) {
        self->m_ticks = 0;
        return G_SOURCE_CONTINUE;
    }
    // Counting from 0 at arming, the fifth tick arrives between 2.0 and 2.5 seconds after the last
    // arming, depending on where the timer stood.
    if (++self->m_ticks >= kAutomaticStartTicks) {
        // Disarming before starting means one arming gives at most one automatic start.
        self->m_automaticStart = false;
        self->m_ticks = 0;
        if (self->m_station.StartNewArrivals() > 0)
            self->ShowStatusField(StatusField::Burning);
    }
    return G_SOURCE_CONTINUE;
}

gboolean FlashdeskWindow::OnHotplug(gint, GIOCondition, gpointer data)
{
    auto* self = static_cast<FlashdeskWindow*>(data);
    // Cleared before dispatching, so the value read afterwards covers only this batch of events.
    self->m_sawRemoval = false;
    // One scan for all the interfaces that came and went together.
    if (self->m_hotplug.Dispatch() > 0)
        self->DevicesChanged(self->m_sawRemoval);
    return G_SOURCE_CONTINUE;
}

void FlashdeskWindow::ShowStatusField(StatusField field)
{
    m_statusField = field;
    // The array is indexed by the field's value, so this order must match StatusField's: waiting,
    // burning, pass, fail.
    const char* texts[] = { kWaitingText.data(), kBurningText.data(), kPassText.data(), kFailText.data() };
    gtk_label_set_text(GTK_LABEL(m_statusLabel), texts[static_cast<int>(field)]);
    GtkStyleContext* style = gtk_widget_get_style_context(m_statusLabel);
    // Both colour classes are dropped first, so waiting and burning show in the default colour and
    // pass and fail never combine.
    gtk_style_context_remove_class(style, "pass");
    gtk_style_context_remove_class(style, "fail");
    if (field == StatusField::Pass)
        gtk_style_context_add_class(style, "pass");
    else if (field == StatusField::Fail)
        gtk_style_context_add_class(style, "fail");
}

void FlashdeskWindow::ShowCounters(RunCounters counters)
{
    gtk_label_set_text(GTK_LABEL(m_successCount), std::to_string(counters.successes).c_str());
    gtk_label_set_text(GTK_LABEL(m_failCount), std::to_string(counters.failures).c_str());
}

void FlashdeskWindow::OpenSettings()
{
    // The dialog is given the serial number each slot currently holds in the station.
    SlotSerialNumbers serialNumbers {};
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        serialNumbers[slot] = m_station.Slot(slot).serialNumber;
    // A cancelled dialog returns nothing and leaves the settings as they were.
    if (const std::optional<FlashdeskSettings> taken
        = RunSettingsDialog(Window(), m_language, m_configPath, m_settings, serialNumbers))
        ApplySettings(*taken);
}

void FlashdeskWindow::ApplySettings(const FlashdeskSettings& settings)
{
    // The station takes the new settings and serial base before m_settings changes, and ApplyTexts
    // then shows the new firmware path.
    m_station.SetSettings(ForStation(settings));
    m_station.SetSerialNumberBase(settings.serialNumber);
    m_settings = settings;
    ApplyTexts();
}

void FlashdeskWindow::SlotAssigned(size_t slot, bool identified, int remaining)
{
    // at throws std::out_of_range for a slot outside the cells.
    m_cells.at(slot)->Assigned(identified, remaining);
    RefreshStartButton();
}

void FlashdeskWindow::SlotFreed(size_t slot)
{
    m_cells.at(slot)->Freed();
    // The version label is shared by all slots, so freeing any slot resets it to "0000".
    gtk_label_set_text(GTK_LABEL(m_versionLabel), kNoVersion);
}

void FlashdeskWindow::RunStarted(size_t slot, uint16_t)
{
    m_cells.at(slot)->RunStarted();
    ShowStatusField(StatusField::Burning);
}

void FlashdeskWindow::SlotStatus(size_t slot, FlashStatus status) { m_cells.at(slot)->ShowStatus(status); }

void FlashdeskWindow::SlotProgress(size_t slot, int percent) { m_cells.at(slot)->ShowProgress(percent); }

// The counters come from the station as they stand now, not from the snapshot the run
// ended with: sixteen workers end their runs at once and their posts can reach this
// thread in another order than they took their snapshots, which left an older count on
// show for good.
void FlashdeskWindow::RunEnded(size_t slot, FlashResult result, uint16_t serialNumber, RunCounters)
{
    m_cells.at(slot)->RunEnded(result, serialNumber);
    // Results other than success and failure leave the status field unchanged. A success also
    // switches later hotplug scans to Leave.
    if (result == FlashResult::Success) {
        m_flashedSinceRefresh = true;
        ShowStatusField(StatusField::Pass);
    } else if (result == FlashResult::Failed) {
        ShowStatusField(StatusField::Fail);
    }
    ShowCounters(Counters());
}

void FlashdeskWindow::RunsSettled(bool anyRunning)
{
    // Once no slot is running, any automatic start still pending is dropped.
    if (!anyRunning)
        m_automaticStart = false;
}

void FlashdeskWindow::KeyboardVersion(const std::string& version)
{
    // The shared label shows whichever keyboard reported its version last.
    gtk_label_set_text(GTK_LABEL(m_versionLabel), version.c_str());
}

} // namespace Flashdesk
