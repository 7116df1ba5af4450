#pragma once

#include "platform/core/Export.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Ui {

// The program's item in the desktop's tray (a StatusNotifierItem): an icon and a menu
// of entries, of which the first is also what the tray's activation (its secondary
// click, where the host offers one) does.
// Only the GTK back end has one; elsewhere, and when no tray host runs on the session
// bus, IsHosted() is false and the program must keep its window reachable itself.
// Callbacks run on the UI thread.
class VANTOR_EXPORT TrayItem {
public:
    struct Entry {
        std::string label;
        std::function<void()> chosen;
    };

    // iconPath: a PNG file.
    TrayItem(const std::string& id, const std::string& iconPath, const std::string& tooltip,
        const std::vector<Entry>& entries);
    ~TrayItem();
    TrayItem(const TrayItem&) = delete;
    TrayItem& operator=(const TrayItem&) = delete;

    bool IsHosted() const;
    // New labels for the entries, in the same order (after a language change).
    void Relabel(const std::vector<std::string>& labels);

    class Native;

private:
    std::unique_ptr<Native> m_native;
};

} // namespace Platform::Ui
