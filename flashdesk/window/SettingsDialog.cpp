/*
 * Builds and runs the modal settings dialog. Its first page holds the firmware path, vendor and
 * product IDs, serial number, increase flag and orientation. Its second page is a read-only grid
 * of each slot's serial number. Starting values come from the config file, falling back to the
 * caller's current settings. Hex entries are checked as they are typed, and the serial field again
 * on focus-out. OK runs Take, which checks every field, writes the config file and returns the
 * values; a refused value or a failed write keeps the dialog running. Choosing a HEX file also
 * converts it at once to the path BinPathFor gives.
 */
#include "flashdesk/window/SettingsDialog.h"

#include "flashdesk/HexImage.h"
#include "flashdesk/SettingsInput.h"
#include "flashdesk/window/MessageDialogs.h"
#include "flashdesk/window/WindowTexts.h"
#include "platform/core/Text.h"

#include <array>
#include <cstdio>

namespace Flashdesk {
namespace {

// The combo lists these in index order, and the settings store the combo index, not the degrees
// text: index 2 means 180.
constexpr std::array<const char*, 4> kOrientations { "0", "90", "180", "270" };
// Four hex digits cover a uint16_t, and the same count caps how many characters the entries
// accept.
constexpr int kHexDigits = 4;

// Formats as four upper-case hex digits with leading zeros, so 0x1A gives "001A". The buffer holds
// those four digits plus the terminator.
std::string Hex4(uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

class SettingsDialog {
public:
    // m_stored reads m_configPath, which is safe only because m_configPath is declared, and so
    // initialised, before m_stored.
    SettingsDialog(GtkWindow* parent, Language language, std::string configPath, const FlashdeskSettings& current,
        const SlotSerialNumbers& serialNumbers)
        : m_language(language)
        , m_configPath(std::move(configPath))
        , m_stored(ReadSettingsOr(m_configPath, current))
    {
        // OK answers GTK_RESPONSE_OK, which is the only response Run treats as a request to take
        // the values. Cancel and closing the window end the dialog.
        m_dialog = gtk_dialog_new_with_buttons(Text(WindowText::SettingsButton), parent, GTK_DIALOG_MODAL,
            Text(WindowText::CancelButton), GTK_RESPONSE_CANCEL, Text(WindowText::OkButton), GTK_RESPONSE_OK, nullptr);
        gtk_widget_set_name(m_dialog, "settings");
        gtk_widget_set_name(gtk_dialog_get_widget_for_response(GTK_DIALOG(m_dialog), GTK_RESPONSE_OK), "settings.ok");
        gtk_widget_set_name(gtk_dialog_get_widget_for_response(GTK_DIALOG(m_dialog), GTK_RESPONSE_CANCEL), "settings.cancel");
        gtk_window_set_resizable(GTK_WINDOW(m_dialog), FALSE);
        GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(m_dialog));
        gtk_container_set_border_width(GTK_CONTAINER(content), 8);

        GtkWidget* notebook = gtk_notebook_new();
        gtk_notebook_append_page(GTK_NOTEBOOK(notebook), DevicePage(), gtk_label_new(Text(WindowText::DeviceTab)));
        GtkWidget* serialTab = gtk_label_new(Text(WindowText::SerialNumbersTab));
        gtk_notebook_append_page(GTK_NOTEBOOK(notebook), SerialNumbersPage(serialNumbers), serialTab);
        gtk_widget_set_name(serialTab, "settings.serialtab");
        gtk_box_pack_start(GTK_BOX(content), notebook, TRUE, TRUE, 0);
        // Only the content is shown here; the dialog itself appears when Run calls gtk_dialog_run.
        gtk_widget_show_all(content);
    }

    // Destroying the dialog also destroys all the child widgets whose pointers this object keeps,
    // so they must not be used afterwards.
    ~SettingsDialog() { gtk_widget_destroy(m_dialog); }
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    std::optional<FlashdeskSettings> Run()
    {
        // Each OK press tries Take. If a value is refused or the write fails, gtk_dialog_run runs
        // again with the user's entries left as they were. Any other response returns nullopt.
        while (gtk_dialog_run(GTK_DIALOG(m_dialog)) == GTK_RESPONSE_OK) {
            if (std::optional<FlashdeskSettings> taken = Take())
                return taken;
        }
        return std::nullopt;
    }

private:
    // The tables' views are of string literals, so their data ends in a zero.
    const char* Text(WindowText text) const { return WindowTextFor(text, m_language).data(); }

    GtkWidget* HexEntry(const char* name, uint16_t value, HexField field)
    {
        GtkWidget* entry = gtk_entry_new();
        gtk_widget_set_name(entry, name);
        gtk_entry_set_max_length(GTK_ENTRY(entry), kHexDigits);
        gtk_entry_set_width_chars(GTK_ENTRY(entry), 6);
        gtk_entry_set_text(GTK_ENTRY(entry), Hex4(value).c_str());
        // The field kind is stored on the widget, so the one shared changed handler knows which
        // character rules to check against.
        g_object_set_data(G_OBJECT(entry), "hex-field", GINT_TO_POINTER(static_cast<int>(field)));
        g_signal_connect(entry, "changed", G_CALLBACK(OnHexChanged), this);
        return entry;
    }

    static void Attach(GtkWidget* grid, const char* label, GtkWidget* field, int row)
    {
        GtkWidget* caption = gtk_label_new(label);
        gtk_label_set_xalign(GTK_LABEL(caption), 1);
        gtk_grid_attach(GTK_GRID(grid), caption, 0, row, 1, 1);
        gtk_widget_set_halign(field, GTK_ALIGN_START);
        gtk_grid_attach(GTK_GRID(grid), field, 1, row, 1, 1);
    }

    GtkWidget* DevicePage()
    {
        GtkWidget* grid = gtk_grid_new();
        gtk_container_set_border_width(GTK_CONTAINER(grid), 12);
        gtk_grid_set_row_spacing(GTK_GRID(grid), 8);
        gtk_grid_set_column_spacing(GTK_GRID(grid), 10);

        GtkWidget* pathRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
        m_path = gtk_entry_new();
        gtk_widget_set_name(m_path, "settings.path");
        gtk_entry_set_width_chars(GTK_ENTRY(m_path), 36);
        gtk_editable_set_editable(GTK_EDITABLE(m_path), FALSE);
        gtk_entry_set_text(GTK_ENTRY(m_path), m_stored.firmwarePath.c_str());
        GtkWidget* select = gtk_button_new_with_label(Text(WindowText::SelectButton));
        gtk_widget_set_name(select, "settings.select");
        g_signal_connect(select, "clicked", G_CALLBACK(OnSelect), this);
        gtk_box_pack_start(GTK_BOX(pathRow), m_path, TRUE, TRUE, 0);
        gtk_box_pack_start(GTK_BOX(pathRow), select, FALSE, FALSE, 0);
        Attach(grid, Text(WindowText::FirmwarePathLabel), pathRow, 0);

        m_vendor = HexEntry("settings.vid", m_stored.vendorId, HexField::Id);
        Attach(grid, Text(WindowText::VendorIdLabel), m_vendor, 1);
        m_product = HexEntry("settings.pid", m_stored.productId, HexField::Id);
        Attach(grid, Text(WindowText::ProductIdLabel), m_product, 2);
        m_serial = HexEntry("settings.serial", m_stored.serialNumber, HexField::SerialNumber);
        // Only the serial field gets the focus-out check for reserved numbers; the ID fields are
        // checked only for their characters.
        g_signal_connect(m_serial, "focus-out-event", G_CALLBACK(OnSerialLeft), this);
        Attach(grid, Text(WindowText::SerialNumberLabel), m_serial, 3);

        m_increase = gtk_check_button_new_with_label(Text(WindowText::SerialNumberIncrease));
        gtk_widget_set_name(m_increase, "settings.increase");
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_increase), m_stored.serialNumberIncrease);
        // Column 1 with no caption, so the check box lines up under the entry fields.
        gtk_grid_attach(GTK_GRID(grid), m_increase, 1, 4, 1, 1);

        m_orientation = gtk_combo_box_text_new();
        gtk_widget_set_name(m_orientation, "settings.orientation");
        for (const char* degrees : kOrientations)
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_orientation), degrees);
        gtk_combo_box_set_active(GTK_COMBO_BOX(m_orientation), m_stored.orientation);
        Attach(grid, Text(WindowText::OrientationLabel), m_orientation, 5);
        return grid;
    }

    GtkWidget* SerialNumbersPage(const SlotSerialNumbers& serialNumbers)
    {
        GtkWidget* grid = gtk_grid_new();
        gtk_container_set_border_width(GTK_CONTAINER(grid), 12);
        gtk_grid_set_row_spacing(GTK_GRID(grid), 8);
        gtk_grid_set_column_spacing(GTK_GRID(grid), 10);
        // Equal-width columns keep the grid of slots even.
        gtk_grid_set_column_homogeneous(GTK_GRID(grid), TRUE);
        const std::string pattern(WindowTextFor(WindowText::SlotSerialNumberLabel, m_language));
        // Slots fill column by column: index / 4 is the column and index % 4 the row. Slot 6
        // (index 5) lands in column 1, row 1.
        for (size_t slot = 0; slot < serialNumbers.size(); ++slot) {
            std::string caption = pattern;
            // The %d in the label pattern is replaced by the one-based slot number.
            caption.replace(caption.find("%d"), 2, std::to_string(slot + 1));
            GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
            gtk_box_pack_start(GTK_BOX(row), gtk_label_new(caption.c_str()), FALSE, FALSE, 0);
            GtkWidget* value = gtk_label_new(Hex4(serialNumbers[slot]).c_str());
            gtk_widget_set_name(value, ("settings.slot" + std::to_string(slot + 1)).c_str());
            gtk_box_pack_end(GTK_BOX(row), value, FALSE, FALSE, 0);
            gtk_grid_attach(GTK_GRID(grid), row, static_cast<int>(slot / 4), static_cast<int>(slot % 4), 1, 1);
        }
        return grid;
    }

    // The message takes the dialog's title, so ShowMessage picks its icon from that title.
    void Message(const std::string& text) { ShowMessage(GTK_WINDOW(m_dialog), gtk_window_get_title(GTK_WINDOW(m_dialog)), text); }

    static void OnHexChanged(GtkEditable* editable, gpointer data)
    {
        auto* self = static_cast<SettingsDialog*>(data);
        // Ignores the changed signal raised by this handler's own set_text below, which would
        // otherwise check the corrected text and report again.
        if (self->m_correcting)
            return;
        const auto field = static_cast<HexField>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(editable), "hex-field")));
        const HexFieldCheck check = CheckHexCharacters(gtk_entry_get_text(GTK_ENTRY(editable)), field);
        // An empty message means every character was accepted.
        if (check.message.empty())
            return;
        // The text is replaced only when the check returned a different text; the message is shown
        // either way.
        if (check.text != gtk_entry_get_text(GTK_ENTRY(editable))) {
            self->m_correcting = true;
            gtk_entry_set_text(GTK_ENTRY(editable), check.text.c_str());
            self->m_correcting = false;
        }
        self->Message(check.message);
    }

    static gboolean OnSerialLeft(GtkWidget*, GdkEvent*, gpointer data)
    {
        auto* self = static_cast<SettingsDialog*>(data);
        // The message box itself takes the focus; the field is checked once.
        if (!self->m_checkingSerial)
            self->CheckSerialField();
        // FALSE lets GTK carry on with its own focus-out handling.
        return FALSE;
    }

    // A reserved number is refused and the field emptied; false then.
    bool CheckSerialField()
    {
        const HexFieldCheck check = CheckSerialNumber(gtk_entry_get_text(GTK_ENTRY(m_serial)));
        if (check.message.empty())
            return true;
        // The flag stays set while the modal message is up, because the message taking the focus
        // raises focus-out on the entry again.
        m_checkingSerial = true;
        gtk_entry_set_text(GTK_ENTRY(m_serial), check.text.c_str());
        Message(check.message);
        m_checkingSerial = false;
        return false;
    }

    static void OnSelect(GtkButton*, gpointer data)
    {
        auto* self = static_cast<SettingsDialog*>(data);
        // Modal over the settings dialog; its OK button answers GTK_RESPONSE_ACCEPT.
        GtkWidget* chooser = gtk_file_chooser_dialog_new(self->Text(WindowText::ChooseHexTitle), GTK_WINDOW(self->m_dialog),
            GTK_FILE_CHOOSER_ACTION_OPEN, self->Text(WindowText::CancelButton), GTK_RESPONSE_CANCEL,
            self->Text(WindowText::OkButton), GTK_RESPONSE_ACCEPT, nullptr);
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, self->Text(WindowText::HexFilesFilter));
        gtk_file_filter_add_pattern(filter, "*.hex");
        gtk_file_filter_add_pattern(filter, "*.HEX");
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
        // The chooser is destroyed on both paths: here after the filename is read, and below on
        // cancel.
        if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
            gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
            gtk_widget_destroy(chooser);
            // gtk_file_chooser_get_filename can return null, so the entry and the conversion use
            // only a real path.
            if (chosen) {
                gtk_entry_set_text(GTK_ENTRY(self->m_path), chosen);
                // The loader shows its own message when the file cannot be used.
                ConvertHexToBin(chosen, BinPathFor(chosen));
                // The filename string is owned by the caller and freed here.
                g_free(chosen);
            }
            return;
        }
        gtk_widget_destroy(chooser);
    }

    // A field left empty keeps the stored value; a field with a wrong character keeps
    // the dialog open with the message.
    std::optional<uint16_t> HexValue(GtkWidget* entry, uint16_t stored)
    {
        const std::string text = gtk_entry_get_text(GTK_ENTRY(entry));
        // For example, clearing the vendor field and pressing OK keeps m_stored.vendorId.
        if (text.empty())
            return stored;
        const HexFieldCheck check = CheckHexCharacters(text, HexField::Id);
        if (!check.message.empty()) {
            Message(check.message);
            gtk_widget_grab_focus(entry);
            return std::nullopt;
        }
        // The entry holds at most four characters, so a checked value fits in 16 bits.
        return static_cast<uint16_t>(Platform::ParseLenientHex(text));
    }

    std::optional<FlashdeskSettings> Take()
    {
        // The reserved-number check runs again here because OK can be pressed without the serial
        // field ever losing focus.
        if (!CheckSerialField())
            return std::nullopt;
        // Starts from the stored settings, so any field this dialog does not set keeps its stored
        // value.
        FlashdeskSettings taken = m_stored;
        const std::optional<uint16_t> vendor = HexValue(m_vendor, m_stored.vendorId);
        // The checks are chained, so the first bad field stops the rest: only one message appears,
        // and the focus goes to that field.
        const std::optional<uint16_t> product = vendor ? HexValue(m_product, m_stored.productId) : std::nullopt;
        const std::optional<uint16_t> serial = product ? HexValue(m_serial, m_stored.serialNumber) : std::nullopt;
        if (!serial)
            return std::nullopt;
        taken.firmwarePath = gtk_entry_get_text(GTK_ENTRY(m_path));
        taken.vendorId = *vendor;
        taken.productId = *product;
        taken.serialNumber = *serial;
        taken.serialNumberIncrease = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(m_increase));
        // Stores the combo index (0–3), not the degrees.
        taken.orientation = gtk_combo_box_get_active(GTK_COMBO_BOX(m_orientation));
        // Values are returned only after they are written; on a failed write the dialog stays open
        // and the caller gets nothing.
        if (!WriteSettings(m_configPath, taken)) {
            ShowMessage(GTK_WINDOW(m_dialog), "Error", m_configPath + ": cannot be written");
            return std::nullopt;
        }
        return taken;
    }

    Language m_language;
    std::string m_configPath;
    FlashdeskSettings m_stored;
    // Set while OnHexChanged rewrites an entry, so the changed signal that this raises is ignored.
    bool m_correcting = false;
    // Set while CheckSerialField rewrites the field and shows its message, so the focus-out caused
    // by that message does not check again.
    bool m_checkingSerial = false;

    GtkWidget* m_dialog = nullptr;
    GtkWidget* m_path = nullptr;
    GtkWidget* m_vendor = nullptr;
    GtkWidget* m_product = nullptr;
    GtkWidget* m_serial = nullptr;
    GtkWidget* m_increase = nullptr;
    GtkWidget* m_orientation = nullptr;
};

} // namespace

// Runs the dialog until OK with valid, written values or until it is cancelled, then destroys it
// as dialog leaves scope. Returns the written settings or nullopt.
std::optional<FlashdeskSettings> RunSettingsDialog(GtkWindow* parent, Language language, const std::string& configPath,
    const FlashdeskSettings& current, const SlotSerialNumbers& serialNumbers)
{
    SettingsDialog dialog(parent, language, configPath, current, serialNumbers);
    return dialog.Run();
}

} // namespace Flashdesk
