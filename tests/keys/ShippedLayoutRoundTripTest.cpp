/*
 * Loads the layout file shipped for a model and gives every key in it one assignment. It then
 * uploads the key table to an emulated keyboard and checks that each key's entry landed on the
 * slot the layout names. The tests cover the QT70 and QT60E, the QT80 receiver, and the H70. The
 * H70 table goes through the library and mixes assigned keys with keys returned to their defaults.
 */
#include "tests/keys/KeyOperationsFixture.h"

#include "vantordriver/keys/KeyCodes.h"
#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/layout/KeyboardLayout.h"

#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "tests/keys/KeysTestSupport.h"
#include "tests/layout/RecordingSink.h"

using KeysTest::Bytes;

namespace {

// Every key of the shipped layout of a model, given the left mouse button.
class ShippedLayoutRoundTrip : public KeyOperationsFixture {
protected:
    // Loads the shipped file for deviceType, copies its key-slot and light-slot maps into the
    // fixture, and gives every key in the key map code 650. It then clears the trace so that only
    // the upload's reports remain.
    void LoadLayout(int deviceType)
    {
        RecordingSink sink;
        LayoutLoadRequest request;
        request.deviceType = deviceType;
        request.applicationFolder = SHIPPED_RESOURCES;
        ASSERT_EQ(m_layout.LoadLayout(request, sink, m_store), LayoutStatus::Loaded);
        m_keySlots = m_layout.KeySlots();
        m_lightSlots = m_layout.LightSlots();
        for (const auto& [keyCode, slot] : m_keySlots)
            Assign(keyCode, MacroType::kMouse, 650);
        m_trace.Clear();
    }

    KeyboardLayout m_layout;
};

} // namespace

TEST_F(ShippedLayoutRoundTrip, EveryQt70AndQt60EKeyLandsOnItsSlot)
{
    // Both models use the QT70 emulator; each pass attaches a fresh one and loads the matching
    // layout.
    for (const auto model : { Emulator::Qt70Firmware::Model::Qt70, Emulator::Qt70Firmware::Model::Qt60E }) {
        const int type = model == Emulator::Qt70Firmware::Model::Qt70 ? DeviceType::kQt70 : DeviceType::kQt60E;
        auto& keyboard = Attach<Emulator::Qt70Keyboard>(type, model).Firmware();
        LoadLayout(type);
        ASSERT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
        ASSERT_TRUE(keyboard.keyTableMarked);
        for (const auto& [keyCode, slot] : m_keySlots)
            EXPECT_EQ(keyboard.KeyEntry(slot), (Emulator::Qt70Firmware::Record { 1, 1, 1, 0 })) << "key " << keyCode;
    }
}

TEST_F(ShippedLayoutRoundTrip, EveryQt80KeyReachesTheReceiver)
{
    auto& keyboard = Attach<Emulator::Qt80Keyboard>(DeviceType::kQt80Receiver, Emulator::Qt80Firmware::Link::Receiver);
    LoadLayout(DeviceType::kQt80Receiver);
    ASSERT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    for (const auto& [keyCode, slot] : m_keySlots)
        EXPECT_EQ(keyboard.Firmware().KeyEntry(slot), (std::array<uint8_t, 3> { 0x10, 0x01, 0 })) << "key " << keyCode;
}

TEST_F(ShippedLayoutRoundTrip, H70DefaultsAndAssignmentsThroughTheLibrary)
{
    auto& keyboard = Attach<Emulator::V5udKeyboard>(DeviceType::kH70);
    // The library device is opened by vendor and product id before the layout is loaded and the
    // table uploaded.
    ASSERT_TRUE(m_library.OpenLibraryDevice(Emulator::V5udKeyboard::kVendorId, Emulator::V5udKeyboard::kProductId, nullptr));
    LoadLayout(DeviceType::kH70);
    // Every other key back to its default, so that both halves of the table show.
    bool keep = false;
    std::map<int, bool> assigned;
    for (const auto& [keyCode, slot] : m_keySlots) {
        assigned[keyCode] = keep = !keep;
        if (!keep)
            Assign(keyCode, MacroType::kDefault, 0);
    }
    ASSERT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    // The matrix holds four bytes per key, indexed by the key's light slot rather than its key
    // slot.
    const auto& matrix = keyboard.Firmware().MatrixOf(0, 0);
    for (const auto& [keyCode, slot] : m_keySlots) {
        // A default key carries its usage in the fourth byte. Modifiers instead carry their bit in
        // the second byte, and usage 0xFA carries 13 in the first.
        std::vector<uint8_t> expected = { 0, 0, 0, static_cast<uint8_t>(keyCode) };
        if (assigned[keyCode])
            expected = { 1, 1, 1, 0 }; // the library's left button
        else if (IsModifierUsage(keyCode))
            expected = { 0, static_cast<uint8_t>(ModifierBitFromUsage(keyCode)), 0, 0 };
        else if (keyCode == 0xFA)
            expected = { 13, 0, 0, 0 }; // the library's special key
        EXPECT_EQ(Bytes(matrix, 4 * static_cast<size_t>(m_lightSlots.at(keyCode)), 4), expected) << "key " << keyCode;
    }
}
