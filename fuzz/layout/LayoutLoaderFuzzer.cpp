// Any bytes as the text of "KeyboardLayout.xml", loaded for each model: nothing crashes, the maps hold
// only slots above 0, and the keyboard control gets keys only from a model element.
#include "vantordriver/layout/KeyboardLayout.h"
#include "vantordriver/store/ConfigDB.h"

#include <cstdlib>
#include <string_view>

namespace {

class CountingSink : public KeyboardLayoutSink {
public:
    void ClearItem() override { m_items = 0; }
    void SetRect(const LayoutRect&) override { m_placed = true; }
    void SetKBBackColor(uint32_t, const LayoutRect&) override {}
    void SetKeyboardImage(const std::string&) override {}
    void SetKeyPosition(int, int) override {}
    void AddKeyItem(const std::string&, const std::string&, uint32_t, const LayoutRect&) override
    {
        if (!m_placed)
            std::abort();
        ++m_items;
    }

    void Reset() { m_placed = false; }
    size_t Items() const { return m_items; }

private:
    bool m_placed = false;
    size_t m_items = 0;
};

void CheckSlots(const std::map<int, int>& slots)
{
    for (const auto& [code, slot] : slots)
        if (slot <= 0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A store that is not open: the first-run rows are tried and fail quietly.
    ConfigDB store;
    KeyboardLayout layout;
    CountingSink sink;
    for (int deviceType : {301, 102, 103, 201}) {
        sink.Reset();
        const LayoutStatus status = layout.LoadLayoutText({deviceType, 1, {}}, text, KeyboardLayout::kFileName, sink, store);
        CheckSlots(layout.KeySlots());
        CheckSlots(layout.LightSlots());
        if (status != LayoutStatus::Loaded && sink.Items() != 0)
            std::abort();
        if (layout.KeySlots().size() > sink.Items() || layout.LightSlots().size() > sink.Items())
            std::abort();
    }
    return 0;
}
