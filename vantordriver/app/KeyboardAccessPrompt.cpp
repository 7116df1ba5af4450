/*
 * Offer runs the modal dialog only when no keyboard is connected, no dialog already runs, and the
 * check finds a refused interface not declined before. When access is not granted, it adds the
 * refused interfaces to the declined set.
 */
#include "vantordriver/app/KeyboardAccessPrompt.h"

#include "platform/core/Log.h"
#include "vantordriver/app/KeyboardAccessDlg.h"
#include "vantordriver/shell/KeyboardPermissions.h"
#include "vantordriver/shell/VantorController.h"

#include <algorithm>

KeyboardAccessPrompt::KeyboardAccessPrompt(VantorController& controller, std::string programFolder)
    : m_controller(controller)
    , m_programFolder(std::move(programFolder))
{
}

void KeyboardAccessPrompt::Offer(Platform::Ui::HWND owner)
{
    // m_open is non-null while Run's modal loop is in progress, so a nested call returns here.
    if (m_open || m_controller.DevicePresent())
        return;
    std::optional<KeyboardPermissions> problem = KeyboardPermissions::Check(m_controller.Models(), m_programFolder);
    if (!problem)
        return;
    const std::vector<std::string>& refused = problem->Interfaces();
    // An empty list of refused interfaces also returns here, because all_of is true on an empty
    // range.
    if (std::ranges::all_of(refused, [this](const std::string& name) { return m_declined.contains(name); }))
        return;
    Platform::Log(Platform::LogLevel::Warning, "VantorDriver", "%s", problem->Message().c_str());

    KeyboardAccessDlg dialog(m_controller, *problem);
    m_open = &dialog;
    const bool granted = dialog.Run(owner);
    // m_open points at a local dialog, so it is cleared before that dialog goes out of scope.
    m_open = nullptr;
    if (!granted)
        m_declined.insert(refused.begin(), refused.end());
}
