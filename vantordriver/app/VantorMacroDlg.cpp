/*
 * Implements the modal macro editor. Run makes the popup window and blocks in ShowModal; InitUI
 * makes the controls with empty rectangles, and UISize places them at fixed coordinates. The
 * Record button toggles recording: while it is on, the window's key messages are taken in
 * OnWindowMessage and fed to the recorder through TakeKey, and each new step is appended to
 * m_steps and shown as a list row. Each row keeps the index of its step in m_steps as its item
 * data. Reordering therefore only moves rows, and Save collects the steps in row order into a
 * draft that the controller stores.
 */
#include "vantordriver/app/VantorMacroDlg.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/VirtualKeys.h"
#include "vantordriver/app/StyledControl.h"
#include "vantordriver/app/VantorMsgBox.h"
#include "vantordriver/keys/KeyMessageDecoding.h"
#include "vantordriver/keys/MacroEditing.h"
#include "vantordriver/keys/StoredMacro.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/shell/VantorController.h"
#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/CImageButton.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/controls/edit/MEdit.h"
#include "zkui/controls/list/CRecordList.h"
#include "zkui/controls/picture/MPicture.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/ControlNotify.h"

#include <cctype>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr DWORD kPopupStyle = 0x96000000;
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kGrey = 0xFFA0A0A0;
constexpr ARGB kRecordGreen = 0xFF12FF40;
constexpr ARGB kStopRed = 0xFFFF0000;
constexpr int kButtonFrames = 4;
constexpr int kCheckFrames = 8;
// The limits are character counts for SetLimitText: with number-only edits, the repeat count goes
// up to 999 and the repeat delay up to 99999.
constexpr int kNameLimit = 120;
constexpr int kRepeatTimesLimit = 3;
constexpr int kRepeatDelayLimit = 5;
constexpr int kTextRecord = 360;
constexpr int kTextStop = 361;
constexpr int kTextRecordOptions = 365;
// The first of three consecutive text ids, 366 to 368, one for each of the record check boxes 36
// to 38.
constexpr int kTextRecordKeyboard = 366;
constexpr int kTextExecuteOptions = 370;
constexpr int kTextRepeatTimes = 371;
constexpr int kTextRepeatDelay = 372;
constexpr int kTextTimes = 373;
constexpr int kTextSave = 375;
// The row state of each step kind: a press, a release, a delay.
constexpr int kRowDown = 0;
constexpr int kRowUp = 1;
constexpr int kRowDelay = 2;

// A key-up or mouse-up step is shown as a release and a delay as a delay; any other step type is
// shown as a press.
int RowStateOf(const MacroEventRecord& step)
{
    if (step.type == MacroStepType::kDelay)
        return kRowDelay;
    return step.type == MacroStepType::kKeyUp || step.type == MacroStepType::kMouseUp ? kRowUp : kRowDown;
}

// The last number in the text ("4  Delay (250)" or "250"), or -1.
long LastNumberIn(const std::string& text)
{
    // Finds the last digit and walks back to the start of its digit run: in "4  Delay (250)" the
    // run is "250", giving 250; a minus sign is never read, so the only negative result is -1.
    size_t end = text.find_last_of("0123456789");
    if (end == std::string::npos)
        return -1;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1])))
        --begin;
    // A run of ten or more digits gives -1, so stol only ever parses up to 999999999, which fits
    // in a long.
    if (end - begin >= 9)
        return -1;
    return std::stol(text.substr(begin, end - begin + 1));
}

} // namespace

VantorMacroDlg::VantorMacroDlg(VantorController& controller, int macroId)
    : m_controller(controller)
    , m_macroId(macroId)
{
}

// Returns false without showing anything if the window cannot be made; otherwise the result is
// m_saved, which only a successful Save sets.
bool VantorMacroDlg::Run(HWND owner)
{
    if (!Create(owner, "VantorMacroDlg", kPopupStyle, 0, CRect(0, 0, kWidth, kHeight))) {
        Platform::Log(Platform::LogLevel::Error, "macros", "the macro editor window could not be made");
        return false;
    }
    CenterWindow();
    ShowModal(Ui::SW_SHOWNORMAL);
    // Releases a keyboard grab that is still held when the editor closes; it does nothing if
    // recording already stopped.
    StopRecording();
    // Destroys the window only if closing has not destroyed it already.
    if (Ui::IsWindow(GetSafeHwnd()))
        DestroyWindow();
    return m_saved;
}

int VantorMacroDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // A macroId of 0 or less leaves the editor empty for a new macro.
    if (m_macroId > 0)
        LoadMacro();
    return 1;
}

void VantorMacroDlg::InitUI(CRect client)
{
    // Each control is styled only when both its creation and its cast succeed.
    if (auto* background = dynamic_cast<MPicture*>(CreateControl("MPicture", kBackground, client)))
        background->SetImage("img_macrobkg.png", 1);
    if (auto* close = dynamic_cast<CImageButton*>(CreateControl("CImageButton", kCloseButton, CRect())))
        close->SetImage("sysbtn_close.png", kButtonFrames);
    // This rectangle matches the close button's place in UISize; change the two together.
    SetTooltip("close window", CRect(client.right - 40, 15, client.right - 20, 35));
    if (auto* name = Styled<MEdit>(CreateControl("MEdit", kNameEdit, CRect()), kWhite, 16)) {
        name->SetImage("img_edit.png", kButtonFrames);
        name->SetLimitText(kNameLimit);
    }
    if (auto* list = Styled<CRecordList>(CreateControl("CRecordList", kStepList, CRect()), kGrey, 14))
        list->EnableShowEdit(TRUE);
    if (auto* record = Styled<MButton>(CreateControl("MButton", kRecordButton, CRect(), GetText(kTextRecord)),
            kRecordGreen, 15)) {
        record->SetImage("img_button_macro.png", kButtonFrames);
        record->SetAlignment(AlignCenter);
    }
    CreateOptions();
    if (auto* save = Styled<MButton>(CreateControl("MButton", kSaveButton, CRect(), GetText(kTextSave)), kWhite, 15)) {
        save->SetImage("img_button_macro.png", kButtonFrames);
        save->SetAlignment(AlignCenter);
    }
    // The controls made with empty rectangles get their places here.
    UISize(client);
}

void VantorMacroDlg::CreateOptions()
{
    Styled<MText>(CreateControl("MText", kRecordHeading, CRect(), GetText(kTextRecordOptions)), kWhite, 16);
    // The three ids 36 to 38 are consecutive; each box gets text id 366 plus its offset, and each
    // starts checked, so a recording takes keys, mouse and delays until the user unchecks them.
    for (unsigned id = kRecordKeyboard; id <= kRecordDelay; ++id)
        if (auto* check = Styled<CCheckButton>(
                CreateControl("CCheckButton", id, CRect(), GetText(kTextRecordKeyboard + static_cast<int>(id - kRecordKeyboard))),
                kGrey, 14)) {
            check->SetImage("img_check_macro.png", kCheckFrames);
            check->SetCheck(1);
        }
    Styled<MText>(CreateControl("MText", kExecuteHeading, CRect(), GetText(kTextExecuteOptions)), kWhite, 16);
    Styled<MText>(CreateControl("MText", kRepeatTimesLabel, CRect(), GetText(kTextRepeatTimes)), kGrey, 14);
    Styled<MText>(CreateControl("MText", kTimesLabel, CRect(), GetText(kTextTimes)), kGrey, 14);
    Styled<MText>(CreateControl("MText", kRepeatDelayLabel, CRect(), GetText(kTextRepeatDelay)), kGrey, 14);
    Styled<MText>(CreateControl("MText", kMsLabel, CRect(), "MS"), kGrey, 14);
    // Both repeat edits start at "1", take digits only and are centred; only their length limit
    // differs.
    for (const auto& [id, limit] : { std::pair { kRepeatTimesEdit, kRepeatTimesLimit }, std::pair { kRepeatDelayEdit, kRepeatDelayLimit } })
        if (auto* edit = Styled<MEdit>(CreateControl("MEdit", id, CRect(), "1"), kWhite, 14)) {
            edit->SetImage("img_edit.png", kButtonFrames);
            edit->SetLimitText(limit);
            edit->SetNumberOnly(TRUE);
            edit->SetAlignment(AlignCenter);
        }
}

// Only the background follows the client size; every other place is fixed, and place skips any
// control that was never made.
void VantorMacroDlg::UISize(CRect client)
{
    const auto place = [this](unsigned id, CRect rect) {
        if (MControl* control = GetControl(id))
            control->SetRect(rect);
    };
    place(kBackground, client);
    place(kCloseButton, CRect(client.right - 40, 15, client.right - 20, 35));
    place(kNameEdit, CRect(40, 80, 370, 127));
    place(kStepList, CRect(46, 140, 371, 350));
    place(kRecordButton, CRect(130, 360, 290, 396));
    place(kRecordHeading, CRect(390, 100, 590, 136));
    for (unsigned id = kRecordKeyboard; id <= kRecordDelay; ++id) {
        // The check rows are 36 pixels apart: tops 150, 186 and 222.
        const int top = 150 + 36 * static_cast<int>(id - kRecordKeyboard);
        place(id, CRect(410, top, 570, top + 30));
    }
    place(kExecuteHeading, CRect(600, 100, 800, 136));
    place(kRepeatTimesLabel, CRect(620, 150, 710, 180));
    place(kRepeatTimesEdit, CRect(710, 150, 760, 180));
    place(kTimesLabel, CRect(765, 150, 810, 180));
    place(kRepeatDelayLabel, CRect(620, 186, 710, 216));
    place(kRepeatDelayEdit, CRect(710, 186, 760, 216));
    place(kMsLabel, CRect(765, 186, 810, 216));
    place(kSaveButton, CRect(340, 428, 520, 464));
}

void VantorMacroDlg::LoadMacro()
{
    MacroRecord macro;
    // An id that is not stored is reset to 0, so a later Save stores the macro as a new one.
    if (!m_controller.Store().GetMacro(m_macroId, macro)) {
        Platform::Log(Platform::LogLevel::Warning, "macros", "macro %d is not stored; the editor starts empty", m_macroId);
        m_macroId = 0;
        return;
    }
    if (auto* name = dynamic_cast<MEdit*>(GetControl(kNameEdit)))
        name->SetEditText(macro.name);
    if (auto* times = dynamic_cast<MEdit*>(GetControl(kRepeatTimesEdit)))
        times->SetEditText(std::to_string(macro.playTimes));
    if (auto* delay = dynamic_cast<MEdit*>(GetControl(kRepeatDelayEdit)))
        delay->SetEditText(std::to_string(macro.delayTime));
    // The steps and rows are cleared before they are refilled, so a second load does not add rows
    // twice.
    m_steps.clear();
    m_controller.Store().ListMacroEvents(m_macroId, m_steps);
    if (auto* list = dynamic_cast<CRecordList*>(GetControl(kStepList)))
        list->DeleteAllItems();
    AppendRows(0);
}

void VantorMacroDlg::AppendRows(size_t firstStep)
{
    auto* list = dynamic_cast<CRecordList*>(GetControl(kStepList));
    if (!list)
        return;
    // Numbering continues after the rows already shown, each row's data is its step's index, and
    // its state comes from the step's type.
    for (size_t index = firstStep; index < m_steps.size(); ++index) {
        const int row = list->GetItemCount();
        list->AddString(MacroStepRowText(row + 1, m_steps[index]), static_cast<LONG>(index), RowStateOf(m_steps[index]));
    }
    // Selects the last row, even when no row was added, as long as the list is not empty.
    if (list->GetItemCount() > 0)
        list->SetCurSel(list->GetItemCount() - 1);
}

void VantorMacroDlg::RenumberRows()
{
    auto* list = dynamic_cast<CRecordList*>(GetControl(kStepList));
    if (!list)
        return;
    // Text is rebuilt from the step each row points at, so row numbers follow the rows' order; a
    // row whose index is outside m_steps keeps its text.
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const auto index = static_cast<size_t>(list->GetItemData(row));
        if (index < m_steps.size())
            list->ModifyItemString(row, MacroStepRowText(row + 1, m_steps[index]));
    }
}

void VantorMacroDlg::EditDelay(int row)
{
    auto* list = dynamic_cast<CRecordList*>(GetControl(kStepList));
    if (!list)
        return;
    const auto index = static_cast<size_t>(list->GetItemData(row));
    if (index < m_steps.size() && m_steps[index].type == MacroStepType::kDelay) {
        // A row edited to "4  Delay (250)" becomes a 250 ms delay; a larger number is clamped to
        // kMaxMacroDelayMs, and text without digits keeps the old delay.
        const long typed = LastNumberIn(list->GetItemText(row));
        if (typed >= 0)
            m_steps[index] = MakeMacroStep(MacroStepType::kDelay, static_cast<int>(std::min<long>(typed, kMaxMacroDelayMs)));
    }
    // Only a delay takes a new value; any other edit of a row is undone.
    RenumberRows();
}

bool VantorMacroDlg::Checked(unsigned id)
{
    // A missing or non-check control counts as unchecked.
    auto* check = dynamic_cast<CCheckButton*>(GetControl(id));
    return check && check->GetCheck() != 0;
}

void VantorMacroDlg::StartRecording()
{
    // The options are read once, when recording starts; unchecking a box during a recording does
    // not change it.
    m_recorder.Start({ Checked(kRecordKeyboard), Checked(kRecordMouse), Checked(kRecordDelay) });
    // A new recording replaces all earlier steps and rows rather than adding to them.
    m_steps.clear();
    if (auto* list = dynamic_cast<CRecordList*>(GetControl(kStepList)))
        list->DeleteAllItems();
    if (auto* record = dynamic_cast<MButton*>(GetControl(kRecordButton))) {
        record->SetTitle(GetText(kTextStop));
        record->SetTextColor(kStopRed);
    }
    m_recording = true;
    // The keys go to the recording, not into an edit that had the keyboard, nor to
    // the desktop's shortcuts while the user types the macro.
    Ui::SetFocus(GetSafeHwnd());
    // A failed grab is only logged; recording goes on with the keys that reach this window.
    if (!Ui::GrabKeyboard(GetSafeHwnd()))
        Platform::Log(Platform::LogLevel::Info, "macros",
            "the display did not give the keyboard to the recorder; the desktop's shortcuts stay active");
}

void VantorMacroDlg::StopRecording()
{
    // The guard means the grab is released once only, so Run, Save and Close can all call this
    // freely.
    if (!m_recording)
        return;
    m_recording = false;
    Ui::ReleaseKeyboard();
    if (auto* record = dynamic_cast<MButton*>(GetControl(kRecordButton))) {
        record->SetTitle(GetText(kTextRecord));
        record->SetTextColor(kRecordGreen);
    }
}

void VantorMacroDlg::TakeKey(bool down, WPARAM virtualKey, LPARAM keyData)
{
    const int key = KeyFromKeyMessage(static_cast<int>(virtualKey), static_cast<uint32_t>(keyData));
    // The recorder keeps every step since Start; this count marks where the steps made by this key
    // begin.
    const size_t before = m_recorder.Steps().size();
    if (m_recorder.OnKey(down, key, Platform::CurrentClock().NowMs()) == 0)
        return;
    // Recorder steps past the mark are copied onto the end of m_steps, and rows are appended only
    // for those.
    const size_t first = m_steps.size();
    m_steps.insert(m_steps.end(), m_recorder.Steps().begin() + static_cast<std::ptrdiff_t>(before), m_recorder.Steps().end());
    AppendRows(first);
}

std::string VantorMacroDlg::FieldText(unsigned id)
{
    auto* edit = dynamic_cast<MEdit*>(GetControl(id));
    // A missing edit reads as an empty string.
    return edit ? edit->GetTitle() : std::string();
}

void VantorMacroDlg::Save()
{
    StopRecording();
    MacroDraft draft;
    draft.macroId = m_macroId;
    draft.name = FieldText(kNameEdit);
    draft.repeatTimes = FieldText(kRepeatTimesEdit);
    draft.repeatDelay = FieldText(kRepeatDelayEdit);
    // Steps go into the draft in the list's row order, so a reordered list saves in its new order;
    // a row whose index is outside m_steps is left out.
    if (auto* list = dynamic_cast<CRecordList*>(GetControl(kStepList)))
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const auto index = static_cast<size_t>(list->GetItemData(row));
            if (index < m_steps.size())
                draft.steps.push_back(m_steps[index]);
        }
    // With an empty name nothing is stored and the editor stays open.
    if (draft.name.empty()) {
        // The name edit waits for a name; the box says nothing else.
        ToastRoutine().ShowToast(std::string(), GetSafeHwnd(), 260);
        return;
    }
    int macroId = m_macroId;
    const OperationResult result = m_controller.SaveMacro(draft, macroId);
    // An id the controller hands back is kept even when the save fails, so the next Save updates
    // that macro instead of making another.
    if (macroId > 0)
        m_macroId = macroId;
    if (!result) {
        Platform::Log(Platform::LogLevel::Warning, "macros", "the macro \"%s\": %s", draft.name.c_str(),
            result.Message().c_str());
        // A failure that still returned an id closes the editor as saved; only a failure without
        // an id keeps it open.
        if (macroId <= 0)
            return;
    }
    m_saved = true;
    DoOK();
}

LRESULT VantorMacroDlg::OnMessage(UINT id, UINT code, WPARAM, LPARAM lParam)
{
    // For an edit that ends in the step list, lParam carries the row; the comma operator runs the
    // handler and then returns 1.
    if (id == kStepList && code == MCTL_EDITEND)
        return EditDelay(static_cast<int>(lParam)), 1;
    if (id == kStepList && code == MCTL_ITEMMOVED)
        return RenumberRows(), 1;
    if (code != MCTL_CLICKED)
        return 0;
    switch (id) {
    case kCloseButton:
        // Recording is stopped before cancelling, so the keyboard grab is released before the
        // modal loop ends.
        StopRecording();
        DoCancel();
        return 1;
    case kRecordButton:
        if (m_recording)
            StopRecording();
        else
            StartRecording();
        return 1;
    case kSaveButton:
        Save();
        return 1;
    default:
        return 0;
    }
}

LRESULT VantorMacroDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case Ui::WM_KEYDOWN:
    case Ui::WM_SYSKEYDOWN:
    case Ui::WM_KEYUP:
    case Ui::WM_SYSKEYUP:
        // While recording, key messages are answered here and never reach the base dialog, so no
        // control acts on them.
        if (!m_recording)
            break;
        // With the keyboard grabbed, Escape is the user's way out of the recording.
        if (wParam == Ui::VK_ESCAPE) {
            // Only the Escape press stops recording; neither the press nor the release is
            // recorded.
            if (msg == Ui::WM_KEYDOWN)
                StopRecording();
            return 0;
        }
        TakeKey(msg == Ui::WM_KEYDOWN || msg == Ui::WM_SYSKEYDOWN, wParam, lParam);
        return 0;
    case Ui::WM_CHAR:
    case Ui::WM_SYSCHAR:
        // While recording, character messages are dropped, so keys pressed for the macro type
        // nothing into a focused edit.
        if (m_recording)
            return 0;
        break;
    case Ui::WM_ACTIVATE:
        // Recording ends when the editor loses the keyboard.
        if ((wParam & 0xFFFF) == 0)
            StopRecording();
        break;
    default:
        break;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}
