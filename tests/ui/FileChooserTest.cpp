// The desktop's file chooser answered by a test in place of a person.
#include "platform/core/Files.h"
#include "platform/ui/FileChooser.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform::Ui;

// The answer is the first line of the named file, read afresh at each choice; a
// missing or empty file answers as a cancel, and without the variable the headless
// back end has no chooser to show.
TEST(FileChooser, TheTestAnswerIsTheFirstLineOfItsFileAtEachChoice)
{
    TestSupport::TempDir folder;
    const std::string answer = folder / "answer.txt";
    const FileChoice choice { FileChoiceKind::OpenFile, "User Lights", folder.Path(), "User Light(*.xml)", "*.xml" };
    {
        TestSupport::ScopedEnv variable(kFileChooserAnswerVariable, answer);
        EXPECT_EQ(ChooseFile(choice), "") << "no file yet";
        ASSERT_TRUE(Platform::WriteFileAtomically(answer, "/home/me/Documents/Light 1-5.xml\n/elsewhere\n"));
        EXPECT_EQ(ChooseFile(choice), "/home/me/Documents/Light 1-5.xml");
        ASSERT_TRUE(Platform::WriteFileAtomically(answer, "/home/me/exports"));
        EXPECT_EQ(ChooseFile({ FileChoiceKind::Folder, "User Lights", folder.Path(), "", "" }), "/home/me/exports");
        ASSERT_TRUE(Platform::WriteFileAtomically(answer, ""));
        EXPECT_EQ(ChooseFile(choice), "") << "an empty answer cancels";
    }
    EXPECT_EQ(ChooseFile(choice), "") << "no desktop, no answer";
}
