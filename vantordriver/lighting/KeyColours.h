#pragma once

#include "vantordriver/layout/KeyboardLayoutSink.h"
#include "vantordriver/store/StoreRecords.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

// The colour each key of the on-screen keyboard shows (0x00BBGGRR, 0 dark), kept apart
// from any drawing: the per-key light editor paints on it, the stored rows are written
// from it and the music frames are sampled into it. It learns the keys as the layout
// loader hands them over and passes every call on to the picture, when there is one.
class KeyColours : public KeyboardLayoutSink {
public:
    explicit KeyColours(KeyboardLayoutSink* picture = nullptr)
        : m_picture(picture)
    {
    }

    // Where the layout's calls go on to; null for none.
    void SetPicture(KeyboardLayoutSink* picture) { m_picture = picture; }

    void ClearItem() override;
    void SetRect(const LayoutRect& rect) override;
    void SetKBBackColor(uint32_t colour, const LayoutRect& rect) override;
    void SetKeyboardImage(const std::string& path) override;
    void SetKeyPosition(int x, int y) override;
    void AddKeyItem(const std::string& name, const std::string& description, uint32_t keyValue,
        const LayoutRect& rect) override;

    // The key codes of the keyboard in layout order.
    const std::vector<int>& Keys() const { return m_keys; }
    bool HasKey(int keyCode) const { return m_colours.contains(keyCode); }
    // Every key with its colour.
    const std::map<int, uint32_t>& Colours() const { return m_colours; }
    uint32_t ColourOf(int keyCode) const;

    // Ignored for a key that is not on the keyboard.
    void SetColour(int keyCode, uint32_t colour);
    void ResetAll(uint32_t colour);
    // All keys dark, then each row's colour on its key.
    void ShowRows(std::span<const KeyColorRecord> rows);
    // One row per key of the keyboard with its colour, for the given colour set.
    std::vector<KeyColorRecord> RowsFor(int profile, int light) const;

private:
    KeyboardLayoutSink* m_picture = nullptr;
    std::vector<int> m_keys;
    std::map<int, uint32_t> m_colours;
};
