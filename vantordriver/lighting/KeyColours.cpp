/*
 * Keeps the key list and one colour per key, and forwards each layout call to the optional picture
 * sink. A key becomes known only through AddKeyItem, so SetColour, ShowRows and RowsFor act only
 * on keys a layout has already delivered. ClearItem forgets all of them.
 */
#include "vantordriver/lighting/KeyColours.h"

void KeyColours::ClearItem()
{
    m_keys.clear();
    m_colours.clear();
    if (m_picture)
        m_picture->ClearItem();
}

void KeyColours::SetRect(const LayoutRect& rect)
{
    if (m_picture)
        m_picture->SetRect(rect);
}

void KeyColours::SetKBBackColor(uint32_t colour, const LayoutRect& rect)
{
    if (m_picture)
        m_picture->SetKBBackColor(colour, rect);
}

void KeyColours::SetKeyboardImage(const std::string& path)
{
    if (m_picture)
        m_picture->SetKeyboardImage(path);
}

void KeyColours::SetKeyPosition(int x, int y)
{
    if (m_picture)
        m_picture->SetKeyPosition(x, y);
}

void KeyColours::AddKeyItem(const std::string& name, const std::string& description, uint32_t keyValue,
    const LayoutRect& rect)
{
    const int keyCode = static_cast<int>(keyValue);
    // A repeated key code keeps its first place and its current colour; only the picture sees the
    // duplicate.
    if (m_colours.emplace(keyCode, 0).second)
        m_keys.push_back(keyCode);
    if (m_picture)
        m_picture->AddKeyItem(name, description, keyValue, rect);
}

uint32_t KeyColours::ColourOf(int keyCode) const
{
    const auto found = m_colours.find(keyCode);
    return found == m_colours.end() ? 0 : found->second;
}

void KeyColours::SetColour(int keyCode, uint32_t colour)
{
    const auto found = m_colours.find(keyCode);
    if (found != m_colours.end())
        found->second = colour;
}

void KeyColours::ResetAll(uint32_t colour)
{
    for (auto& [keyCode, keyColour] : m_colours)
        keyColour = colour;
}

void KeyColours::ShowRows(std::span<const KeyColorRecord> rows)
{
    // Keys without a row stay dark. Rows for codes that are not on the keyboard are dropped by
    // SetColour.
    ResetAll(0);
    for (const KeyColorRecord& row : rows)
        SetColour(row.keyCode, static_cast<uint32_t>(row.keyRgb));
}

std::vector<KeyColorRecord> KeyColours::RowsFor(int profile, int light) const
{
    std::vector<KeyColorRecord> rows;
    rows.reserve(m_keys.size());
    // Rows come in layout order, and the leading record field is left 0.
    for (int keyCode : m_keys)
        rows.push_back({ 0, profile, light, keyCode, static_cast<int>(ColourOf(keyCode)) });
    return rows;
}
