/*
 * Tests LibraryContext, which loads the device library, opens the emulated H70 through it and
 * wraps its calls. Each test gets an isolated settings home, a virtual clock on which reopen
 * delays can be measured, and a presenter that records message boxes. The cases cover which
 * missing exports make binding fail, the config and light-mode wrappers, and the password taken
 * from settings. They also cover the retry rule that reopens the keyboard once after a call
 * answers 0, and what happens when the keyboard is gone or the library cannot be loaded.
 */
#include "vantordriver/device/LibraryContext.h"

#include "emulator/V5udKeyboard.h"
#include "hidbridge/DevicePassword.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SettingsStore.h"
#include "platform/hid/BackendSelection.h"
#include "tests/support/HidTrace.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr uint16_t kVendorId = Emulator::V5udKeyboard::kVendorId;
constexpr uint16_t kProductId = Emulator::V5udKeyboard::kProductId;
// Second byte of the set-feature report that reads the password; Opens counts these.
constexpr uint8_t kPasswordRead = 0x82;

using ConfigTable = std::array<uint8_t, LibraryContext::kConfigTableSize>;

// One recorded message box. The defaulted == lets a whole vector of boxes be compared in one
// EXPECT_EQ.
struct ShownBox {
    std::string title;
    std::string text;
    bool operator==(const ShownBox&) const = default;
};

} // namespace

// An emulated H70, the real device library, a virtual clock, the report trace, a
// private settings store and a message box that only records.
class LibraryContextTest : public ::testing::Test {
protected:
    LibraryContextTest()
    {
        Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
        // The previous presenter is kept so the destructor can put it back for later tests.
        m_previousPresenter = Platform::SetMessageBoxPresenter(
            [this](const std::string& title, const std::string& text) { m_boxes.push_back({ title, text }); });
    }
    ~LibraryContextTest() override { Platform::SetMessageBoxPresenter(m_previousPresenter); }

    bool Open() { return m_context.OpenLibraryDevice(kVendorId, kProductId, nullptr); }

    // How often the keyboard was opened: each open reads its password first.
    size_t Opens() const
    {
        size_t opens = 0;
        for (const auto& report : m_trace.Reports("set-feature"))
            opens += report.bytes.at(1) == kPasswordRead;
        return opens;
    }

    // Declared first, so the isolated home exists for the whole life of the context and is
    // destroyed last.
    TestSupport::IsolatedHome m_home;
    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_clockScope { m_clock };
    // Held by unique_ptr so a test can take the keyboard away by resetting it and bring a new one
    // by making another.
    std::unique_ptr<Emulator::V5udKeyboard> m_keyboard = std::make_unique<Emulator::V5udKeyboard>();
    TestSupport::HidTrace m_trace;
    std::vector<ShownBox> m_boxes;
    Platform::MessageBoxPresenter m_previousPresenter;
    // Declared last, so it is built after the keyboard, trace and clock and destroyed before them.
    LibraryContext m_context { HIDBRIDGE_LIBRARY };
};

TEST_F(LibraryContextTest, BindingNeedsEveryObligatoryExport)
{
    const ShownBox loadFailed { "LoadLibrary", "Load dll failed" };
    struct Case {
        const char* library;
        bool binds;
        bool hasMusic;
    };
    // Each stub lacks one export. A missing SendMusicData still binds, with only that entry null.
    // A missing SetLayerCount fails just like a library that cannot be found by path or by name.
    const Case cases[] = {
        { HIDBRIDGE_LIBRARY, true, true },
        { STUB_WITHOUT_SEND_MUSIC_DATA, true, false },
        { STUB_WITHOUT_SET_LAYER_COUNT, false, false },
        { "/nonexistent/libHidBridge.so", false, false },
        { "libNoSuchBridgeAnywhere.so", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        // m_boxes is shared by all cases, so it is cleared to hold only this case's boxes.
        m_boxes.clear();
        LibraryContext context(c.library);

        EXPECT_EQ(context.BindLibrary(), c.binds);

        EXPECT_EQ(context.IsLoaded(), c.binds);
        EXPECT_EQ(m_boxes, c.binds ? std::vector<ShownBox> {} : std::vector<ShownBox> { loadFailed });
        EXPECT_EQ(context.Entries().sendMusicData != nullptr, c.hasMusic);
        EXPECT_EQ(context.Entries().openDevice != nullptr, c.binds) << "no entries outlive a failed binding";
    }
}

TEST_F(LibraryContextTest, OpenedKeyboardAnswersTheWrappers)
{
    ASSERT_TRUE(Open());
    EXPECT_TRUE(m_context.IsReady());
    // Opening once reads the password once.
    EXPECT_EQ(Opens(), 1u);

    // Byte 30 goes one way through ReadCfg and back through WriteCfg, so both directions pass
    // through the library to the emulated firmware.
    m_keyboard->Firmware().config[30] = 2;
    ConfigTable table {};
    EXPECT_EQ(m_context.ReadCfg(table), LibraryContext::kCallDone);
    EXPECT_EQ(table[30], 2);

    table[30] = 3;
    EXPECT_EQ(m_context.WriteCfg(table), LibraryContext::kCallDone);
    EXPECT_EQ(m_keyboard->Firmware().config[30], 3);

    // Mode 5 lands in byte 10, and the mode's own pair of settings sits at 56 + 2 * mode, which
    // here is bytes 66 and 67.
    EXPECT_EQ(m_context.SendLightMode(5), LibraryContext::kCallDone);
    const auto& config = m_keyboard->Firmware().config;
    EXPECT_EQ(config[9], 0);
    EXPECT_EQ(config[10], 5);
    EXPECT_EQ(config[56 + 2 * 5], 19) << "brightness";
    EXPECT_EQ(config[57 + 2 * 5], 0x37) << "speed 3, full colour";
    EXPECT_EQ(config[22], 127);
    EXPECT_EQ(config[23], 0);
}

TEST_F(LibraryContextTest, OpeningWhileAKeyboardIsHeldTouchesNothing)
{
    ASSERT_TRUE(Open());
    const HidBridgeDevice device = m_context.Device();
    // Trace and clock are taken as a baseline, so the second Open can be shown to send no report
    // and wait no time.
    m_trace.Clear();
    const uint64_t before = m_clock.NowUs();

    EXPECT_TRUE(Open());

    // The held device handle is kept, not replaced.
    EXPECT_EQ(m_context.Device(), device);
    EXPECT_TRUE(m_trace.Reports().empty());
    EXPECT_EQ(m_clock.NowUs(), before);
}

TEST_F(LibraryContextTest, DescriptorCarriesThePasswordOfTheSettings)
{
    // The password is written under the descriptor's settings key in the isolated home before the
    // first open.
    Platform::SettingsKey key;
    ASSERT_EQ(Platform::SettingsKey::Create(HidBridgeDescriptor::kPasswordSettingKey, key), Platform::SettingsResult::Ok);
    ASSERT_EQ(key.Set(HidBridgeDescriptor::kPasswordSettingValue, "010203040506"), Platform::SettingsResult::Ok);

    // A wrong password fails the open without a message box and without unloading the library.
    EXPECT_FALSE(Open()) << "the keyboard refuses another password";
    EXPECT_TRUE(m_context.IsLoaded());
    EXPECT_TRUE(m_boxes.empty());

    // With the password the emulator expects, the same context opens on its next try.
    ASSERT_EQ(key.Set(HidBridgeDescriptor::kPasswordSettingValue, "5635554421a7"), Platform::SettingsResult::Ok);
    EXPECT_TRUE(Open());
}

TEST_F(LibraryContextTest, ReopenWithTheKeyboardUnpluggedLeavesNoDevice)
{
    ASSERT_TRUE(Open());
    // Resetting the unique_ptr takes the emulated keyboard away while the context still holds its
    // handle.
    m_keyboard.reset();
    const uint64_t before = m_clock.NowMs();

    // The reopen waits at least kReopenDelayMs on the virtual clock. It then finds nothing and
    // drops the device but keeps the library.
    EXPECT_FALSE(m_context.ReopenLibraryDevice());

    EXPECT_GE(m_clock.NowMs() - before, LibraryContext::kReopenDelayMs);
    EXPECT_FALSE(m_context.HasDevice());
    EXPECT_TRUE(m_context.IsLoaded());

    // From here each wrapper must answer kNotReady without sending a report, calling the function
    // or waiting for another reopen.
    m_trace.Clear();
    const uint64_t afterReopen = m_clock.NowMs();
    ConfigTable table {};
    EXPECT_EQ(m_context.ReadCfg(table), LibraryContext::kNotReady);
    EXPECT_EQ(m_context.WriteCfg(table), LibraryContext::kNotReady);
    EXPECT_EQ(m_context.SendLightMode(3), LibraryContext::kNotReady);
    EXPECT_EQ(m_context.SendLightModeWithRetry(3), LibraryContext::kNotReady);
    int calls = 0;
    // ++calls, 1 counts the call and returns 1; the count must stay 0.
    EXPECT_EQ(m_context.CallWithRetry([&](const LibraryEntries&, HidBridgeDevice) { return ++calls, 1; }),
        LibraryContext::kNotReady);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(m_trace.Reports().empty());
    EXPECT_EQ(m_clock.NowMs(), afterReopen) << "no further reopen was tried";

    // The next arrival opens it again.
    m_keyboard = std::make_unique<Emulator::V5udKeyboard>();
    // A detected arrival brings the context back to a working device.
    EXPECT_TRUE(m_context.OpenDetectedKeyboard(kVendorId, kProductId, nullptr));
    EXPECT_EQ(m_context.ReadCfg(table), LibraryContext::kCallDone);
}

TEST_F(LibraryContextTest, RetryRuleReopensOnceAndRepeatsOnce)
{
    struct Case {
        const char* name;
        std::vector<int32_t> answers; // what the call answers, in turn
        bool unplugAfterFirstCall;
        size_t calls;
        size_t reopens;
        int32_t result;
    };
    // Only an answer of 0 counts as failure, and it triggers one reopen and one repeat. Two zeros
    // therefore end with 0 after two calls, while -1 comes back as it is. When the keyboard is
    // gone after the failing call, there is no repeat, no password read and no device left.
    const Case cases[] = {
        { "success", { 1 }, false, 1, 0, 1 },
        { "failure, then success", { 0, 1 }, false, 2, 1, 1 },
        { "failure twice", { 0, 0, 0 }, false, 2, 1, 0 },
        { "a refusal other than 0 is no failure", { -1 }, false, 1, 0, -1 },
        { "failure and the keyboard gone", { 0, 1 }, true, 1, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plugs a new keyboard and opens it as a detected arrival, replacing the
        // previous case's device.
        m_keyboard = std::make_unique<Emulator::V5udKeyboard>();
        ASSERT_TRUE(m_context.OpenDetectedKeyboard(kVendorId, kProductId, nullptr));
        // Clearing the trace after the open makes Opens count only the reopens done inside
        // CallWithRetry.
        m_trace.Clear();
        std::vector<HidBridgeDevice> devices;
        // The lambda records each handle it is given, to count the calls, and picks its answer by
        // call number.
        const int32_t result = m_context.CallWithRetry([&](const LibraryEntries& entries, HidBridgeDevice device) {
            devices.push_back(device);
            EXPECT_EQ(entries.isDeviceOnline(device), 1) << "each call gets the keyboard open at that moment";
            if (c.unplugAfterFirstCall)
                m_keyboard->Device().Unplug();
            return c.answers.at(devices.size() - 1);
        });

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(devices.size(), c.calls);
        EXPECT_EQ(Opens(), c.reopens);
        // The device survives every case except the unplugged one.
        EXPECT_EQ(m_context.HasDevice(), !c.unplugAfterFirstCall);
    }
}

TEST_F(LibraryContextTest, FailedLightModeIsSentAgainAfterAReopen)
{
    ASSERT_TRUE(Open());
    m_trace.Clear();
    // The library tries each report three times before it gives up.
    m_keyboard->Firmware().faults.refuseSets = 3;
    const uint64_t before = m_clock.NowMs();

    // All three tries of the first send are refused. The wrapper then waits kReopenDelayMs,
    // reopens and sends again, and the firmware takes that send.
    EXPECT_EQ(m_context.SendLightModeWithRetry(7), LibraryContext::kCallDone);

    EXPECT_EQ(m_keyboard->Firmware().config[10], 7);
    // The trace was cleared after the first open, so this single password read is the reopen's.
    EXPECT_EQ(Opens(), 1u);
    EXPECT_GE(m_clock.NowMs() - before, LibraryContext::kReopenDelayMs);
}

TEST_F(LibraryContextTest, DetectedKeyboardReplacesTheEarlierOne)
{
    ASSERT_TRUE(Open());
    const HidBridgeDevice earlier = m_context.Device();
    ASSERT_EQ(m_context.Entries().isDeviceOnline(earlier), 1);

    // A second arrival closes the earlier handle before opening anew, so the vendor interface
    // holds exactly one handle.
    EXPECT_TRUE(m_context.OpenDetectedKeyboard(kVendorId, kProductId, nullptr));
    EXPECT_TRUE(m_context.IsReady());
    EXPECT_EQ(m_keyboard->Device().OpenHandleCount(1), 1u) << "the earlier handle was closed";

    // A library that cannot be loaded is tried once more a second later; each failed
    // load is reported.
    LibraryContext missing("/nonexistent/libHidBridge.so");
    const uint64_t before = m_clock.NowMs();
    EXPECT_FALSE(missing.OpenDetectedKeyboard(kVendorId, kProductId, nullptr));
    EXPECT_EQ(m_boxes.size(), 2u);
    // Exactly one delay passes, so a failed load is retried once and not in a loop.
    EXPECT_EQ(m_clock.NowMs(), before + LibraryContext::kReopenDelayMs);
}
