#pragma once

#include "vantordriver/app/MacroStepMenu.h"
#include "vantordriver/keys/MacroRecorder.h"
#include "zkui/core/MDialog.h"

#include <string>
#include <vector>

class VantorController;

// The modal macro editor: a name, the recorded steps in a list the user can reorder,
// whose delays can be edited in place and whose menu inserts a delay or deletes a step,
// the recording options, the repeat fields, and Save, which stores the macro through the
// controller.
class VantorMacroDlg : public ZKUI::MDialog {
public:
    static constexpr int kWidth = 850;
    static constexpr int kHeight = 475;
    // What "Insert Delay" puts in; a double click on it changes it.
    static constexpr int kInsertedDelayMs = 100;
    enum ControlId : unsigned {
        kBackground = 30,
        kCloseButton = 31,
        kNameEdit = 32,
        kStepList = 33,
        kRecordButton = 34,
        kRecordHeading = 35,
        kRecordKeyboard = 36,
        kRecordMouse = 37,
        kRecordDelay = 38,
        kExecuteHeading = 39,
        kRepeatTimesLabel = 40,
        kRepeatTimesEdit = 41,
        kTimesLabel = 42,
        kRepeatDelayLabel = 43,
        kRepeatDelayEdit = 44,
        kMsLabel = 45,
        kSaveButton = 46,
    };

    // macroId 0 edits a new macro.
    VantorMacroDlg(VantorController& controller, int macroId);

    // Runs the editor over the owner until it closes; true when a Save stored the macro.
    bool Run(ZKUI::HWND owner);

    const MacroStepMenu& StepMenu() const { return m_stepMenu; }

    const char* GetClassNameW() const override { return "VantorMacroDlg"; }
    int OnInitDialog() override;
    void InitUI(ZKUI::CRect client) override;
    void UISize(ZKUI::CRect client) override;
    ZKUI::LRESULT OnMessage(ZKUI::UINT id, ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;
    ZKUI::LRESULT OnWindowMessage(ZKUI::UINT msg, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;

private:
    void CreateOptions();
    void LoadMacro();
    void StartRecording();
    void StopRecording();
    void TakeKey(bool down, ZKUI::WPARAM virtualKey, ZKUI::LPARAM keyData);
    void AppendRows(size_t firstStep);
    // Every row's text from its step, numbered by its place in the list.
    void RenumberRows();
    void EditDelay(int row);
    // A delay step after the row (at the end for -1), selected.
    void InsertDelay(int row);
    void DeleteStep(int row);
    void OnStepMenu(ZKUI::WPARAM event, ZKUI::LPARAM item);
    void Save();
    std::string FieldText(unsigned id);
    bool Checked(unsigned id);

    VantorController& m_controller;
    int m_macroId = 0;
    MacroRecorder m_recorder;
    // The steps in recording order; each list row carries its step's index here.
    std::vector<MacroEventRecord> m_steps;
    MacroStepMenu m_stepMenu;
    bool m_recording = false;
    bool m_saved = false;
};
