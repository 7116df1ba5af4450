/*
 * Builds one slot's cell (an event box around a frame holding a header with the slot number and
 * arrival label, a status label, a progress bar, and a footer with the remaining count on the left
 * and the written serial number on the right) and keeps the slot's state in fields that Render
 * turns into text. Each state change stores its fields and then calls Render with the language
 * last given, so a change of language needs only another Render. Labels and the progress bar are
 * touched only when their content differs, and the outcome's CSS class sits on the status and
 * serial labels alone.
 */
#include "flashdesk/window/SlotCell.h"

#include <cstdio>
#include <string>

namespace Flashdesk {
namespace {

// Only a text that changes is set: a label that is set lays out the window again.
void SetLabel(GtkWidget* label, const std::string& text)
{
    if (text != gtk_label_get_text(GTK_LABEL(label)))
        gtk_label_set_text(GTK_LABEL(label), text.c_str());
}

// Makes an empty label with the given widget name (names such as "cell3.status" are what the
// widget report lists) and alignment, 0 for left and 1 for right, ellipsized at the end so a long
// text does not widen the cell.
GtkWidget* NamedLabel(const std::string& name, float xalign)
{
    GtkWidget* label = gtk_label_new("");
    gtk_widget_set_name(label, name.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), xalign);
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    return label;
}

} // namespace

SlotCell::SlotCell(size_t slot, std::function<void()> onDoubleClick)
    : m_slot(slot)
    , m_onDoubleClick(std::move(onDoubleClick))
{
    // Names are one-based: slot 0 gives "cell1." as the prefix of its labels and "cell1" for the
    // event box.
    const std::string prefix = "cell" + std::to_string(slot + 1) + ".";
    m_box = gtk_event_box_new();
    gtk_widget_set_name(m_box, ("cell" + std::to_string(slot + 1)).c_str());
    // this is passed as the handler's data, so the SlotCell must stay alive for as long as the box
    // can emit the signal.
    g_signal_connect(m_box, "button-press-event", G_CALLBACK(OnButtonPress), this);

    m_frame = gtk_frame_new(nullptr);
    gtk_style_context_add_class(gtk_widget_get_style_context(m_frame), "slot-cell");
    gtk_container_add(GTK_CONTAINER(m_box), m_frame);

    GtkWidget* rows = gtk_box_new(GTK_ORIENTATION_VERTICAL, 3);
    gtk_container_set_border_width(GTK_CONTAINER(rows), 6);
    gtk_container_add(GTK_CONTAINER(m_frame), rows);

    GtkWidget* header = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    GtkWidget* number = gtk_label_new(std::to_string(slot + 1).c_str());
    gtk_style_context_add_class(gtk_widget_get_style_context(number), "slot-number");
    // Two characters wide, so one- and two-digit slot numbers take the same width in every cell.
    gtk_label_set_width_chars(GTK_LABEL(number), 2);
    m_label = NamedLabel(prefix + "label", 0);
    gtk_widget_set_hexpand(m_label, TRUE);
    gtk_box_pack_start(GTK_BOX(header), number, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(header), m_label, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(rows), header, FALSE, FALSE, 0);

    m_statusLabel = NamedLabel(prefix + "status", 0);
    gtk_style_context_add_class(gtk_widget_get_style_context(m_statusLabel), "slot-status");
    gtk_box_pack_start(GTK_BOX(rows), m_statusLabel, FALSE, FALSE, 0);

    m_progress = gtk_progress_bar_new();
    gtk_widget_set_name(m_progress, (prefix + "progress").c_str());
    gtk_box_pack_start(GTK_BOX(rows), m_progress, FALSE, FALSE, 2);

    GtkWidget* footer = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    m_remainingLabel = NamedLabel(prefix + "remaining", 0);
    m_serialLabel = NamedLabel(prefix + "serial", 1);
    gtk_style_context_add_class(gtk_widget_get_style_context(m_serialLabel), "slot-serial");
    gtk_box_pack_start(GTK_BOX(footer), m_remainingLabel, TRUE, TRUE, 0);
    // pack_end keeps the serial number at the right edge while the remaining count takes the rest
    // of the row.
    gtk_box_pack_end(GTK_BOX(footer), m_serialLabel, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(rows), footer, FALSE, FALSE, 0);
}

gboolean SlotCell::OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer self)
{
    // Only a double press of the primary button runs the toggle and stops further handling. The
    // single presses GTK sends before a double press, and all other buttons, return FALSE and
    // travel on.
    if (event->type == GDK_2BUTTON_PRESS && event->button == 1) {
        static_cast<SlotCell*>(self)->m_onDoubleClick();
        return TRUE;
    }
    return FALSE;
}

// A new device clears everything of the previous run, including the written serial number that
// Freed kept. The count is shown only when the chip identified itself; otherwise the remaining
// label stays empty.
void SlotCell::Assigned(bool identified, int remaining)
{
    m_present = true;
    m_remaining = identified ? std::optional<int>(remaining) : std::nullopt;
    m_burning = false;
    m_status.reset();
    m_result.reset();
    m_writtenSerialNumber.reset();
    m_percent = 0;
    Render(m_language);
}

void SlotCell::Freed()
{
    // What the last run wrote stays readable until a new boot loader takes the slot:
    // a flashed keyboard leaves the bus as it restarts into its new firmware.
    m_present = false;
    // Status, result and written serial number are kept, so the cell shows "No device" together
    // with the last outcome and its colour.
    m_remaining.reset();
    m_burning = false;
    m_percent = 0;
    Render(m_language);
}

// Clearing status and result makes Render show the burning text and drop the outcome colour. An
// earlier serial number stays until a success replaces it or Assigned clears it.
void SlotCell::RunStarted()
{
    m_burning = true;
    m_status.reset();
    m_result.reset();
    m_percent = 0;
    Render(m_language);
}

void SlotCell::ShowStatus(FlashStatus status)
{
    m_status = status;
    Render(m_language);
}

// Does not call Render; the stored percent lets a later Render draw it again. For example, 45
// gives a fraction of 0.45.
void SlotCell::ShowProgress(int percent)
{
    m_percent = percent;
    const double fraction = m_percent / 100.0;
    if (fraction != gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(m_progress)))
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(m_progress), fraction);
}

// Only a success records the serial number. Stopped also sets the status so the line reads as
// stopped; any other result leaves the last status as it was.
void SlotCell::RunEnded(FlashResult result, uint16_t serialNumber)
{
    m_burning = false;
    m_result = result;
    if (result == FlashResult::Success)
        m_writtenSerialNumber = serialNumber;
    else if (result == FlashResult::Stopped)
        m_status = FlashStatus::Stopped;
    Render(m_language);
}

void SlotCell::SetStatusClass(const char* cssClass)
{
    // Only the status and serial labels take the colour of the outcome: a class on
    // the cell would restyle all of it, and sixteen cells at once stall the window.
    if (cssClass == m_statusClass)
        return;
    for (GtkWidget* label : { m_statusLabel, m_serialLabel }) {
        GtkStyleContext* style = gtk_widget_get_style_context(label);
        if (m_statusClass)
            gtk_style_context_remove_class(style, m_statusClass);
        if (cssClass)
            gtk_style_context_add_class(style, cssClass);
    }
    m_statusClass = cssClass;
}

void SlotCell::Render(Language language)
{
    m_language = language;
    SetLabel(m_label,
        m_present ? SlotArrivalLabel(static_cast<int>(m_slot) + 1, language) : std::string(Text(SlotText::EmptySlot, language)));
    SetLabel(m_remainingLabel, m_remaining ? TimesLeftLabel(*m_remaining, language) : std::string());

    // Precedence: a reported status first, then the burning text, then the waiting text only while
    // there is no result. A run that ended with no status report therefore shows an empty status
    // line.
    std::string status;
    if (m_status)
        status = StatusText(*m_status, language);
    else if (m_burning)
        status = kBurningText;
    else if (!m_result)
        status = kWaitingText;
    SetLabel(m_statusLabel, status);

    std::string serial;
    if (m_writtenSerialNumber) {
        char text[16];
        // Lowercase hex: serial 0x1A2B shows as "SN:1a2bH", which fits the 16-byte buffer.
        std::snprintf(text, sizeof text, "SN:%xH", *m_writtenSerialNumber);
        serial = text;
    }
    SetLabel(m_serialLabel, serial);
    ShowProgress(m_percent);

    // The outcome colour appears only once the run is no longer burning; during a run no class is
    // set.
    if (m_result == FlashResult::Success && !m_burning)
        SetStatusClass("succeeded");
    else if (m_result == FlashResult::Failed && !m_burning)
        SetStatusClass("failed");
    else
        SetStatusClass(nullptr);
}

} // namespace Flashdesk
