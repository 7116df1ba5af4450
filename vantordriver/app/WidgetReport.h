#pragma once

#include "platform/ui/Types.h"

#include <atomic>
#include <string>
#include <thread>

class VantorDlg;

// When VANTOR_WIDGET_REPORT names a file, every SIGUSR2 makes the window write what it
// shows into it (whole, by rename): the window's state, each control with its id,
// class, visibility, check state, rectangle and title, and the messages shown so far.
// Tests and scripts that drive the real program through the X server read it. The
// first report is written unasked as soon as the window runs; signals before it would
// end the program.
class WidgetReport {
public:
    static constexpr const char* kVariable = "VANTOR_WIDGET_REPORT";

    // Call before any thread starts, so that the signal reaches only the watcher.
    static void BlockSignal();

    WidgetReport() = default;
    ~WidgetReport();
    WidgetReport(const WidgetReport&) = delete;
    WidgetReport& operator=(const WidgetReport&) = delete;

    // Starts the watcher, which posts message to window on each request; false when
    // no report was asked for.
    bool Start(Platform::Ui::HWND window, unsigned message);
    // On the UI thread.
    void Write(VantorDlg& dialog) const;

private:
    std::string m_path;
    std::atomic<bool> m_stopping = false;
    std::thread m_watcher;
};
