/*
 * Gives each controller test a fresh data folder with its store and English texts, and copies the
 * shipped keyboard layout into an app folder. StartWith then plugs one emulated keyboard and
 * builds a VantorController over the rig's devices, the library and a recording view. The firmware
 * accessors, Config and LedSlotOf work only after StartWith, and each accessor needs the keyboard
 * variant to hold the matching model.
 */
#pragma once

#include "emulator/Qt60Keyboard.h"
#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "platform/core/Files.h"
#include "tests/shell/FakeControllerView.h"
#include "tests/support/EmulatedKeyboardRig.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/shell/VantorController.h"
#include "vantordriver/store/DataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

// The controller on the emulated-keyboard rig with the shipped layout, driving one
// emulated keyboard of any model.
class ControllerFixture : public ::testing::Test, protected TestSupport::EmulatedKeyboardRig {
protected:
    using Keyboard = std::variant<std::monostate, std::unique_ptr<Emulator::Qt70Keyboard>,
        std::unique_ptr<Emulator::Qt60Keyboard>, std::unique_ptr<Emulator::Qt80Keyboard>,
        std::unique_ptr<Emulator::V5udKeyboard>>;

    ControllerFixture()
    {
        SetDataFolder(m_home.Dir() / "data/");
        CreateStoreFolder();
        ProgramSettings::ReadLanguage();
        SetUiLanguage(kLanguageEnglish);
        // The trailing slash lets file names be appended by plain concatenation, as the layout
        // path below is.
        const std::string app = m_home.Dir() / "app/";
        Platform::MakeDirectoryPath(app);
        const auto layout = Platform::ReadWholeFile(std::string(SHIPPED_RESOURCES) + "/KeyboardLayout.xml");
        // If the shipped layout cannot be read or copied, the test fails, but construction still
        // goes on.
        EXPECT_TRUE(layout && Platform::WriteFileAtomically(app + "KeyboardLayout.xml", *layout));
    }
    // Clears the data folder so that the path set here does not outlive the fixture.
    ~ControllerFixture() override { SetDataFolder(""); }

    // Plugs in an emulated keyboard of the device type.
    void Plug(int deviceType)
    {
        using namespace Emulator;
        // Types 101 and 103 share the Qt70 emulator as two models, and 201 and 206 share the Qt80
        // emulator over cable or receiver; every other type, such as 301, gets the V5ud emulator.
        switch (deviceType) {
        case 101:
        case 103:
            m_keyboard = std::make_unique<Qt70Keyboard>(deviceType == 101 ? Qt70Firmware::Model::Qt70 : Qt70Firmware::Model::Qt60E);
            break;
        case 102:
            m_keyboard = std::make_unique<Qt60Keyboard>();
            break;
        case 201:
        case 206:
            m_keyboard = std::make_unique<Qt80Keyboard>(deviceType == 201 ? Qt80Firmware::Link::Cable : Qt80Firmware::Link::Receiver);
            break;
        default:
            m_keyboard = std::make_unique<V5udKeyboard>();
            break;
        }
    }

    // Plugs in the keyboard and starts the controller the way the window does.
    VantorController& StartWith(int deviceType, VantorController::StartMode mode = VantorController::StartMode::ApplyProfile)
    {
        Plug(deviceType);
        // Assigning replaces any earlier controller; the new one reads its layout from the app
        // folder that the constructor filled.
        m_controller = std::make_unique<VantorController>(m_devices, m_library, m_view, m_home.Dir() / "app/");
        m_controller->Start(EmulatedModels(), mode);
        return *m_controller;
    }

    // std::get throws std::bad_variant_access when another model or no keyboard is plugged, which
    // fails the test that asked.
    Emulator::Qt70Firmware& Qt70() { return std::get<std::unique_ptr<Emulator::Qt70Keyboard>>(m_keyboard)->Firmware(); }
    Emulator::Qt60Firmware& Qt60() { return std::get<std::unique_ptr<Emulator::Qt60Keyboard>>(m_keyboard)->Firmware(); }
    Emulator::Qt80Firmware& Qt80() { return std::get<std::unique_ptr<Emulator::Qt80Keyboard>>(m_keyboard)->Firmware(); }
    Emulator::V5udFirmware& H70() { return std::get<std::unique_ptr<Emulator::V5udKeyboard>>(m_keyboard)->Firmware(); }

    // GetConfig's result is ignored, so a failed read returns whatever it left in value, which
    // starts out empty.
    std::string Config(int profile, const std::string& key)
    {
        std::string value;
        m_controller->Store().GetConfig(profile, key, value);
        return value;
    }

    // Gives -1 for a key that has no light slot in the layout; callers use this to skip the key.
    int LedSlotOf(int keyCode) const { return m_controller->Layout().LightSlotOf(keyCode).value_or(-1); }

    FakeControllerView m_view;
    Keyboard m_keyboard;
    std::unique_ptr<VantorController> m_controller;
};
