/*
 * Tests of ProgramSettings, which reads and writes the program's values (language, model type,
 * current profile per model) under one settings key and turns autostart on or off. Each test runs
 * in an IsolatedHome, so the settings key and the autostart entries start out absent. SetRaw
 * writes text straight into the key, giving the readers values the writers would not produce.
 */
#include "vantordriver/shell/ProgramSettings.h"

#include "platform/core/Autostart.h"
#include "platform/core/Files.h"
#include "platform/core/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class ProgramSettingsTest : public ::testing::Test {
protected:
    // Opens or creates the program's key and stores the text as given. Its ASSERTs end only this
    // helper, not the calling test.
    void SetRaw(const std::string& name, const std::string& value)
    {
        Platform::SettingsKey key;
        ASSERT_EQ(Platform::SettingsKey::Create(ProgramSettings::kProgramKey, key), Platform::SettingsResult::Ok);
        ASSERT_EQ(key.Set(name, value), Platform::SettingsResult::Ok);
    }

    TestSupport::IsolatedHome m_home;
};

} // namespace

TEST_F(ProgramSettingsTest, FirstStartCreatesTheKeyAndWritesNothingElse)
{
    // Before the key exists a write is dropped. ReadLanguage creates the key, as start-up does,
    // and after that writes are kept.
    ProgramSettings::WriteDevType(301);
    EXPECT_EQ(ProgramSettings::ReadDevType(), 0) << "writes need the key start-up creates";
    EXPECT_EQ(ProgramSettings::ReadLanguage(), 0) << "a new key: take the system language";
    Platform::SettingsKey key;
    EXPECT_EQ(Platform::SettingsKey::Open("Vantor", key), Platform::SettingsResult::Ok);
    ProgramSettings::WriteLanguage(1033);
    EXPECT_EQ(ProgramSettings::ReadLanguage(), 1033);
    ProgramSettings::WriteDevType(301);
    EXPECT_EQ(ProgramSettings::ReadDevType(), 301);
}

TEST_F(ProgramSettingsTest, NumbersAreReadLeniently)
{
    // Leading spaces are skipped and reading stops at the first non-digit, so " 1033x" gives 1033.
    // Text with no digits, empty text, and 127 ones, which overflow an int, all read as 0.
    const std::pair<std::string, int> cases[] = {
        { "abc", 0 }, { "0", 0 }, { "2052", 2052 }, { " 1033x", 1033 }, { "", 0 }, { std::string(127, '1'), 0 },
    };
    for (const auto& [text, expected] : cases) {
        SetRaw("LCID", text);
        EXPECT_EQ(ProgramSettings::ReadLanguage(), expected) << text;
    }
}

TEST_F(ProgramSettingsTest, CurrentProfileFollowsTheModelsValueName)
{
    ProgramSettings::ReadLanguage(); // creates the key
    // Models 301 and 101 share one value name, and so do 206 and 201. Model 102 has its own name,
    // which is still unwritten, so it reads 0.
    ProgramSettings::WriteCurrentProfile(301, 3);
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(101), 3) << "QT70 and H70 share one value";
    ProgramSettings::WriteCurrentProfile(206, 2);
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(201), 2);
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(102), 0);

    ProgramSettings::WriteCurrentProfile(999, 4);
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(999), 0) << "no value name: nothing written";
    SetRaw(std::string(Platform::SettingsKey::kDefaultValue), "5");
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(999), 5) << "no value name: the default value is read";
}

TEST_F(ProgramSettingsTest, AutostartOnOffOn)
{
    EXPECT_FALSE(ProgramSettings::ReadAutostart());
    // Turning autostart on twice leaves one entry named "Vantor"; its command is the given folder,
    // spaces and all, plus VantorDriver.
    ProgramSettings::SetAutostart(true, "/opt/My Apps/vantor/");
    EXPECT_TRUE(ProgramSettings::ReadAutostart());
    ProgramSettings::SetAutostart(false, "/opt/My Apps/vantor/");
    EXPECT_FALSE(ProgramSettings::ReadAutostart());
    ProgramSettings::SetAutostart(true, "/opt/My Apps/vantor/");
    ProgramSettings::SetAutostart(true, "/opt/My Apps/vantor/");
    EXPECT_EQ(Platform::Autostart::Query("Vantor"), "/opt/My Apps/vantor/VantorDriver");
}

TEST_F(ProgramSettingsTest, StartupLanguageComesFromTheLocaleOnce)
{
    // LC_ALL and LC_MESSAGES outrank LANG in locale lookup, so emptying them lets each LANG below
    // decide the language.
    TestSupport::ScopedEnv all("LC_ALL", "");
    TestSupport::ScopedEnv messages("LC_MESSAGES", "");
    const std::pair<const char*, int> locales[] = {
        { "zh_CN.UTF-8", 2052 }, { "zh_TW.UTF-8", 1033 }, { "de_DE.UTF-8", 1033 }, { "C", 1033 },
    };
    for (const auto& [locale, lcid] : locales) {
        TestSupport::ScopedEnv lang("LANG", locale);
        EXPECT_EQ(ProgramSettings::SystemLanguage(), lcid) << locale;
    }

    // With no stored value yet, ChooseLanguage takes the system language and stores it. Once a
    // language is stored, that value wins over the locale.
    TestSupport::ScopedEnv lang("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(ProgramSettings::ChooseLanguage(), 1033) << "other languages start in English";
    EXPECT_EQ(ProgramSettings::ReadLanguage(), 1033) << "and the choice is stored";
    ProgramSettings::WriteLanguage(2052);
    EXPECT_EQ(ProgramSettings::ChooseLanguage(), 2052);
}
