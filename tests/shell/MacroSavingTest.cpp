// What the user is told when a macro is saved and the keyboard cannot take it: too big
// for its macro area (refused, nothing stored or sent), or unplugged while the macros
// go to it (stored all the same).
#include "tests/shell/ControllerFixture.h"

#include "vantordriver/keys/MacroEditing.h"
#include "vantordriver/keys/StoredMacro.h"

namespace {

constexpr int kTextMacroTooLong = 378, kTextMacroNotSent = 379;

MacroDraft DraftOfKeySteps(size_t count)
{
    MacroDraft draft;
    draft.name = "Keys";
    for (size_t i = 0; i < count; ++i)
        draft.steps.push_back(MakeMacroStep(i % 2 ? MacroStepType::kKeyUp : MacroStepType::kKeyDown, 'A'));
    return draft;
}

class MacroSaving : public ControllerFixture {};

TEST_F(MacroSaving, AMacroTooBigForTheKeyboardIsRefusedWithItsMessage)
{
    VantorController& controller = StartWith(201);
    m_trace.Clear();
    m_view.toasts.clear();
    int id = 0;
    const OperationResult result = controller.SaveMacro(DraftOfKeySteps(624), id);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Message(), "The macro is too long for the keyboard!");
    EXPECT_EQ(m_view.toasts, std::vector<int> { kTextMacroTooLong });
    std::vector<MacroRecord> macros;
    EXPECT_EQ(controller.Store().ListMacros(macros), 0) << "nothing stored";
    EXPECT_TRUE(m_trace.Reports().empty()) << "nothing sent";
}

// Ten macros of 30 key steps go to the H70 in three reports; the keyboard is pulled out
// as each of them is on its way.
TEST_F(MacroSaving, AKeyboardUnpluggedDuringTheUploadLeavesTheMacroStoredAndSaysSo)
{
    for (const int reportsBeforeUnplug : { 1, 2, 3 }) {
        SCOPED_TRACE(reportsBeforeUnplug);
        VantorController& controller = StartWith(301);
        auto& keyboard = *std::get<std::unique_ptr<Emulator::V5udKeyboard>>(m_keyboard);
        const std::vector<MacroEventRecord> keySteps = DraftOfKeySteps(30).steps;
        for (int macro = 0; macro < 9; ++macro) {
            const int stored = controller.Store().AddMacro("Stored", 1, 1, 0);
            for (size_t index = 0; index < keySteps.size(); ++index)
                controller.Store().AddMacroEvent(
                    stored, keySteps[index].type, static_cast<int>(index), keySteps[index].desc, keySteps[index].value);
        }
        m_trace.Clear();
        m_view.toasts.clear();
        const int reloads = m_view.macroListReloads;
        keyboard.UnplugAfterReports(reportsBeforeUnplug);
        int id = 0;
        const OperationResult result = controller.SaveMacro(DraftOfKeySteps(30), id);
        EXPECT_FALSE(keyboard.Device().IsPlugged()) << "unplugged during the upload";
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Kind(), OperationResult::Failure::Device);
        EXPECT_EQ(m_view.toasts, std::vector<int> { kTextMacroNotSent });
        EXPECT_GT(m_view.macroListReloads, reloads) << "the list shows the stored macro";

        MacroRecord stored;
        ASSERT_TRUE(controller.Store().GetMacro(id, stored));
        EXPECT_EQ(stored.name, "Keys");
        std::vector<MacroEventRecord> steps;
        EXPECT_EQ(controller.Store().ListMacroEvents(id, steps), 30);
        EXPECT_EQ(m_trace.Reports("set-feature").size(), static_cast<size_t>(reportsBeforeUnplug - 1))
            << "the reports before the one lost with the keyboard";
        std::vector<MacroRecord> macros;
        controller.Store().ListMacros(macros);
        for (const MacroRecord& macro : macros)
            controller.Store().DeleteMacro(macro.macroId);
        m_controller.reset();
    }
}

} // namespace
