#pragma once

#include "tools/vantorctl/CliOptions.h"
#include "tools/vantorctl/CliView.h"
#include "tools/vantorctl/Commands.h"
#include "tools/vantorctl/Output.h"
#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/shell/VantorController.h"

#include <memory>
#include <string>
#include <vector>

// Everything a command works with: the options, the output, and the same controller,
// device list, device library and store as the window's, started the way the window
// starts them (the store of the keyboard found, the last model without one).
class CliSession {
public:
    // Exit statuses of the program.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;
    // Names a folder whose layout file is read instead of the one beside the program.
    static constexpr const char* kLayoutFolderVariable = "VANTOR_LAYOUT_FOLDER";

    explicit CliSession(CliOptions options);
    ~CliSession();

    // Prepares the process (data folder, trace, demo keyboards, language), picks the
    // keyboard the command works on and detects it. kOk, or the exit status after the
    // reason was reported.
    int Start(CliCommand::Needs needs);

    const CliOptions& Options() const { return m_options; }
    Output& Out() { return m_output; }
    VantorController& Controller() { return *m_controller; }
    DeviceList& Devices() { return m_devices; }
    LibraryContext& Library() { return m_library; }
    CliView& View() { return m_view; }

    // One line on standard error, "vantorctl: <text>"; returns status for the caller
    // to hand on.
    static int Fail(int status, const std::string& text);
    // The store of the current model is open and nothing read from it so far failed,
    // else the reason is reported.
    bool RequireStore();
    // kOk for a result that succeeded; otherwise its line is reported and kFailed given.
    static int Report(const OperationResult& result);
    // A keyboard is present, else "Please connect the device!" is reported.
    bool RequireKeyboard();
    // The current model's keys were read from the layout file, else the file and what is
    // wrong with it are reported.
    bool RequireLayout();

private:
    int StartDemo();
    std::vector<ModelEntry> Models() const;
    int ChooseLanguage(bool keyboardPresent) const;

    CliOptions m_options;
    Output m_output;
    DeviceList m_devices;
    LibraryContext m_library;
    CliView m_view;
    std::unique_ptr<VantorController> m_controller;
};
