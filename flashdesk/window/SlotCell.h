#pragma once

#include "flashdesk/FlashSlot.h"
#include "flashdesk/FlashTexts.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace Flashdesk {

// One slot's area of the window: its number, the label ("No device", "Device%d
// Arrival"), the remaining count, the status of its run, the progress and the serial
// number its last successful run wrote. It keeps what it shows apart from the
// language, so a change of language only draws it again.
class SlotCell {
public:
    // onDoubleClick: the slot's idle/running toggle.
    SlotCell(size_t slot, std::function<void()> onDoubleClick);
    SlotCell(const SlotCell&) = delete;
    SlotCell& operator=(const SlotCell&) = delete;

    GtkWidget* Widget() const { return m_box; }

    void Assigned(bool identified, int remaining);
    // Back to "No device", "Waitting..." and an empty progress bar.
    void Freed();
    void RunStarted();
    void ShowStatus(FlashStatus status);
    void ShowProgress(int percent);
    void RunEnded(FlashResult result, uint16_t serialNumber);

    void Render(Language language);

private:
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer self);
    void SetStatusClass(const char* cssClass);

    size_t m_slot;
    std::function<void()> m_onDoubleClick;
    Language m_language = Language::English;

    bool m_present = false;
    std::optional<int> m_remaining; // when the chip identified itself
    bool m_burning = false;
    std::optional<FlashStatus> m_status;
    std::optional<FlashResult> m_result;
    std::optional<uint16_t> m_writtenSerialNumber;
    int m_percent = 0;
    const char* m_statusClass = nullptr;

    GtkWidget* m_box = nullptr;
    GtkWidget* m_frame = nullptr;
    GtkWidget* m_label = nullptr;
    GtkWidget* m_remainingLabel = nullptr;
    GtkWidget* m_statusLabel = nullptr;
    GtkWidget* m_progress = nullptr;
    GtkWidget* m_serialLabel = nullptr;
};

} // namespace Flashdesk
