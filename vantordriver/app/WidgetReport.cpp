/*
 * Writes a tab-separated snapshot of the main window for outside readers and watches for the
 * signal that asks for it. Start takes the file path from the environment, posts the first request
 * at once and starts a thread that waits in sigwait for SIGUSR2 and posts the window message on
 * each one; the UI thread answers by calling Write. Write gathers the window line, each control
 * once with its list rows, shown menu items, open modal dialogs, keys, user-light rows, pop-ups
 * and toasts, and replaces the file in one call. The destructor sets the stop flag and wakes the
 * watcher with the same signal.
 */
#include "vantordriver/app/WidgetReport.h"

#include "platform/core/Files.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/app/CustomLightPageUi.h"
#include "vantordriver/app/KeyboardAccessDlg.h"
#include "vantordriver/app/VantorDlg.h"
#include "vantordriver/app/VantorMacroDlg.h"
#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/CSelectButton.h"
#include "zkui/controls/button/CSwitchButton.h"
#include "zkui/controls/edit/MEdit.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/controls/list/UserLightListBox.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/core/PaintManager.h"

#include <csignal>
#include <cstdlib>
#include <set>
#include <sstream>

using namespace ZKUI;

namespace {

// The one set shared by the blocking call and the watcher's sigwait, so both act on SIGUSR2 alone.
sigset_t WatchedSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR2);
    return signals;
}

// An edit's title is read without ending the typing the user is doing in it.
std::string TitleOf(MControl* control)
{
    // The edit test comes first so an edit reports GetEditText; a control of neither kind gives an
    // empty title.
    if (auto* edit = dynamic_cast<MEdit*>(control))
        return edit->GetEditText();
    auto* titled = dynamic_cast<MControlFont*>(control);
    return titled ? titled->GetTitle() : std::string();
}

int CheckOf(MControl* control)
{
    if (auto* select = dynamic_cast<CSelectButton*>(control))
        return select->GetCheck();
    if (auto* check = dynamic_cast<CCheckButton*>(control))
        return check->GetCheck();
    if (auto* toggle = dynamic_cast<CSwitchButton*>(control))
        return toggle->GetCheck();
    // -1 for a control that is none of the three button kinds, so readers can tell it from a
    // reported check value.
    return -1;
}

// The keys of the picture (window coordinates and colour), the user-light rows, and the
// controls of the Custom Light page's open pop-ups in screen coordinates.
void WriteKeysAndLights(VantorDlg& dialog, std::ostringstream& out)
{
    if (VantorKeyboardCtrl* keyboard = dialog.KeyboardControl()) {
        const CRect at = keyboard->GetRect();
        // Key rectangles are relative to the keyboard control, so its left and top are added: a
        // key at 5,5 in a control at 100,40 is written at 105,45. Each line ends with the key's
        // colour and tip2.
        for (const KEY_INFO* key : keyboard->GetKeyItems())
            out << "key\t" << key->keyValue << '\t' << at.left + key->rect.left << '\t' << at.top + key->rect.top << '\t'
                << at.left + key->rect.right << '\t' << at.top + key->rect.bottom << '\t' << key->colour << '\t'
                << key->tip2 << '\n';
    }
    CustomLightPageUi* lights = dialog.CustomLightUi();
    if (!lights)
        return;
    if (UserLightListBox* list = lights->List()) {
        const CRect at = list->GetRect();
        // Each row line holds the index, item data, check, whether it is the current selection,
        // its rectangle moved by the list's origin, its text and whether it is being edited; the
        // bools print as 0 or 1.
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const CRect rect = list->GetItemRect(row);
            out << "row\t" << row << '\t' << list->GetItemData(row) << '\t' << list->GetItemCheck(row) << '\t'
                << (row == list->GetCurSel()) << '\t' << at.left + rect.left << '\t' << at.top + rect.top << '\t'
                << at.left + rect.right << '\t' << at.top + rect.bottom << '\t' << list->GetItemText(row) << '\t'
                << (row == list->GetEditRow()) << '\n';
        }
    }
    for (const CustomLightPageUi::OpenWindow& open : lights->OpenWindows()) {
        Platform::Ui::RECT window {};
        // Each pop-up is its own window, so its controls are offset by that window's screen
        // rectangle, not by the dialog's.
        open.window->GetWindowRect(&window);
        for (MControl* control : open.paint->GetControls()) {
            const CRect rect = control->GetRect();
            out << "popup\t" << control->GetControlID() << '\t' << window.left + rect.left << '\t' << window.top + rect.top
                << '\t' << window.left + rect.right << '\t' << window.top + rect.bottom << '\n';
        }
    }
}

// The controls of a modal dialog over the window, in screen coordinates.
void WriteDialogItems(MDialog& dialog, std::ostringstream& out)
{
    for (MControl* control : dialog.GetPaintManager().GetControls()) {
        CRect rect = control->GetRect();
        // Turns the control's rectangle from the dialog's client area into screen coordinates; the
        // rows below are offset from this result.
        dialog.ClientToScreen(&rect);
        // Whether a text entry is open in the control, taking the keys typed.
        auto* edit = dynamic_cast<MEdit*>(control);
        out << "dialogitem\t" << control->GetControlID() << '\t' << rect.left << '\t' << rect.top << '\t' << rect.right
            << '\t' << rect.bottom << '\t' << TitleOf(control) << '\t' << (edit && edit->IsEditFocused()) << '\n';
        // Rows with the screen rectangle they were last drawn at, and the one edited in place.
        if (auto* list = dynamic_cast<ZKListBox*>(control))
            for (int row = 0; row < list->GetItemCount(); ++row) {
                CRect at = list->GetItemRect(row);
                // Row rectangles are relative to the list, so the list's screen top-left is added.
                at.OffsetRect(rect.left, rect.top);
                out << "dialogrow\t" << row << '\t' << list->GetItemText(row) << '\t' << at.left << '\t' << at.top
                    << '\t' << at.right << '\t' << at.bottom << '\t' << (row == list->GetEditRow()) << '\n';
            }
    }
}

} // namespace

void WidgetReport::BlockSignal()
{
    const sigset_t signals = WatchedSignals();
    // Blocks SIGUSR2 in the calling thread; threads created afterwards inherit the mask, so a
    // delivered signal stays pending until the watcher's sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

WidgetReport::~WidgetReport()
{
    // No watcher was started (no report asked for, or Start never called), so there is nothing to
    // stop.
    if (!m_watcher.joinable())
        return;
    // Set before the signal so the woken watcher returns instead of posting one more request.
    m_stopping = true;
    pthread_kill(m_watcher.native_handle(), SIGUSR2);
    m_watcher.join();
}

bool WidgetReport::Start(Platform::Ui::HWND window, unsigned message)
{
    const char* path = std::getenv(kVariable);
    // An unset or empty variable means no report: nothing is posted and no thread starts.
    if (!path || !*path)
        return false;
    m_path = path;
    // The first report tells whoever waits that signals are safe from now on.
    Platform::Ui::PostMessage(window, message, 0, 0);
    // The thread captures this, so the object must outlive it; the destructor joins it.
    m_watcher = std::thread([this, window, message] {
        const sigset_t signals = WatchedSignals();
        // The loop ends when sigwait fails; otherwise each signal taken becomes one posted
        // message, handled later on the UI thread.
        for (int signal = 0; sigwait(&signals, &signal) == 0;) {
            if (m_stopping)
                return;
            Platform::Ui::PostMessage(window, message, 0, 0);
        }
    });
    return true;
}

void WidgetReport::Write(VantorDlg& dialog) const
{
    if (m_path.empty())
        return;
    std::ostringstream out;
    Platform::Ui::RECT window {};
    dialog.GetWindowRect(&window);
    out << "window\t" << dialog.IsWindowVisible() << '\t' << dialog.IsIconic() << '\t' << window.left << '\t'
        << window.top << '\t' << window.right << '\t' << window.bottom << '\t' << dialog.CurrentPage() << '\n';
    // Controls come from the paint manager, its areas and each page from 1 to kPageCount; a
    // pointer met in more than one of these lists is written once, where it is first seen.
    std::vector<MControl*> controls = dialog.GetPaintManager().GetControls();
    for (MControl* area : dialog.GetPaintManager().GetAreas())
        controls.push_back(area);
    for (int page = 1; page <= PageSet::kPageCount; ++page)
        for (MControl* control : dialog.Pages().ControlsOf(page))
            controls.push_back(control);
    std::set<MControl*> written;
    for (MControl* control : controls) {
        if (!written.insert(control).second)
            continue;
        const CRect rect = control->GetRect();
        // The visibility field is 1 only when both the control and its parent are visible.
        out << "control\t" << control->GetControlID() << '\t' << control->GetClassNameW() << '\t'
            << (control->IsVisible() && control->IsParentVisible()) << '\t' << CheckOf(control) << '\t' << rect.left
            << '\t' << rect.top << '\t' << rect.right << '\t' << rect.bottom << '\t'
            << TitleOf(control) << '\n';
        // Row lines carry the list's control id so a reader can tie them to the control line
        // above.
        if (auto* list = dynamic_cast<ZKListBox*>(control))
            for (int row = 0; row < list->GetItemCount(); ++row)
                out << "listrow\t" << control->GetControlID() << '\t' << list->GetItemText(row) << '\n';
    }
    for (const CustomKeyMenu::ShownItem& item : dialog.KeyMenu().ShownItems())
        out << "menuitem\t" << item.id << '\t' << item.screenRect.left << '\t' << item.screenRect.top << '\t'
            << item.screenRect.right << '\t' << item.screenRect.bottom << '\t' << item.title << '\n';
    // The macro editor is reported only while its window exists; its step menu items follow its
    // dialog items.
    if (VantorMacroDlg* editor = dialog.MacroEditor(); editor && Platform::Ui::IsWindow(editor->GetSafeHwnd())) {
        WriteDialogItems(*editor, out);
        for (const MacroStepMenu::ShownItem& item : editor->StepMenu().ShownItems())
            out << "menuitem\t" << item.id << '\t' << item.screenRect.left << '\t' << item.screenRect.top << '\t'
                << item.screenRect.right << '\t' << item.screenRect.bottom << '\t' << item.title << '\n';
    }
    // The keyboard access dialog is likewise reported only while its window exists.
    if (KeyboardAccessDlg* access = dialog.KeyboardAccess().OpenDialog(); access && Platform::Ui::IsWindow(access->GetSafeHwnd()))
        WriteDialogItems(*access, out);
    WriteKeysAndLights(dialog, out);
    // Every toast text kept by the dialog goes out in its stored order.
    for (const std::string& text : dialog.ToastHistory())
        out << "toast\t" << text << '\n';
    // The report is built in memory first so the file is replaced by a single call at the end.
    Platform::WriteFileAtomically(m_path, out.str());
}
