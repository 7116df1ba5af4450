// User lights, per-key colours and the music settings.
#include "vantordriver/store/ConfigDB.h"

#include "vantordriver/store/StoreQuery.h"
#include "vantordriver/store/StoreWriteTransaction.h"

#include <map>

namespace {

constexpr const char* kInsertKeyColor
    = "INSERT INTO t_key_rgb_data(profile, light, key_code, key_rgb) VALUES (?, ?, ?, ?);";

// New user lights and the music row start with these values; only the name and the
// music settings change afterwards.
constexpr int kUserLightProfile = 1;
constexpr int kUserLightSpeed = 10;
constexpr int kUserLightBrightness = 10;

constexpr int kMusicProfile = 1;
constexpr int kMusicLayerId = 1;
constexpr int kMusicDeviceIndex = 0;
constexpr int kMusicForeMode = 9;
constexpr int kMusicForeAmplitude = 300;
constexpr int kMusicBackMode = 0;
constexpr int kMusicBackBright = 100;
constexpr int kMusicSel = 0;

UserLightRecord ReadUserLight(const SQLiteStatement& row)
{
    return { row.ColumnInt(0), row.ColumnInt(1), StoreQuery::ColumnString(row, 2), row.ColumnInt(3), row.ColumnInt(4) };
}

KeyColorRecord ReadKeyColor(const SQLiteStatement& row)
{
    return { row.ColumnInt(0), row.ColumnInt(1), row.ColumnInt(2), row.ColumnInt(3), row.ColumnInt(4) };
}

MusicLayerRecord ReadMusicLayer(const SQLiteStatement& row)
{
    return { row.ColumnInt(0), row.ColumnInt(1), StoreQuery::ColumnString(row, 2), row.ColumnInt(3), row.ColumnInt(4),
        row.ColumnInt(5), row.ColumnInt(6), row.ColumnInt(7) };
}

} // namespace

int ConfigDB::AddUserLight(std::string_view name)
{
    std::lock_guard lock(m_lock);
    StoreWriteTransaction transaction(*this);
    const int64_t lightId = StoreQuery::Insert(Queries(), "AddUserLight",
        "INSERT INTO t_userlight_data(profile, name, speed, brightness) VALUES (?, ?, ?, ?);",
        { kUserLightProfile, name, kUserLightSpeed, kUserLightBrightness });
    // A reset clears the id counters, so a new light can take the id of one deleted
    // before; the colours that light left behind must not become the new one's. Light
    // 20 names the profiles' own colours as well, which stay.
    if (lightId > 0 && lightId != kProfileLight)
        StoreQuery::Write(Queries(), "AddUserLight", "DELETE FROM t_key_rgb_data WHERE light = ?",
            { static_cast<int>(lightId) });
    if (!transaction.Commit())
        return -1;
    return static_cast<int>(lightId);
}

bool ConfigDB::RenameUserLight(int lightId, std::string_view name)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(Queries(), "RenameUserLight", "UPDATE t_userlight_data SET name = ? WHERE light_id = ?",
        { name, lightId });
}

bool ConfigDB::DeleteUserLight(int lightId)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(Queries(), "DeleteUserLight", "DELETE FROM t_userlight_data WHERE light_id = ?",
        { lightId });
}

int ConfigDB::ListUserLights(std::vector<UserLightRecord>& lights)
{
    std::lock_guard lock(m_lock);
    lights.clear();
    StoreQuery::Select(Queries(), "ListUserLights", "SELECT * FROM t_userlight_data", {},
        [&](const SQLiteStatement& row) { lights.push_back(ReadUserLight(row)); });
    return static_cast<int>(lights.size());
}

int ConfigDB::AddKeyColor(const KeyColorRecord& color)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(StoreQuery::Insert(Queries(), "AddKeyColor", kInsertKeyColor,
        { color.profile, color.light, color.keyCode, color.keyRgb }));
}

bool ConfigDB::ReplaceKeyColors(std::span<const KeyColorRecord> colors)
{
    std::lock_guard lock(m_lock);
    // One transaction for the whole set: a user light of 126 keys is one write to disk,
    // and an import cut short leaves none of its colours.
    StoreWriteTransaction transaction(*this);
    if (!transaction.Begun())
        return false;
    // A set may name a key twice; its last colour stands, as replacing element by element
    // would leave it.
    std::map<std::pair<int, int>, size_t> lastOfKey;
    for (size_t i = 0; i < colors.size(); ++i)
        lastOfKey[{ colors[i].light, colors[i].keyCode }] = i;
    // The light column has no index, so a delete per element would scan the table once
    // per element (quadratic in an import's size). Each light's rows are read once
    // instead, and the replaced ones deleted by their row id.
    std::map<int, std::vector<int>> replacedRows;
    for (const auto& [lightAndKey, index] : lastOfKey)
        replacedRows.try_emplace(lightAndKey.first);
    // Not a structured binding: clang before 16 cannot capture one in the lambda.
    for (auto& replaced : replacedRows)
        StoreQuery::Select(Queries(), "ReplaceKeyColors", "SELECT rgb_id, key_code FROM t_key_rgb_data WHERE light = ?",
            { replaced.first }, [&](const SQLiteStatement& row) {
                if (lastOfKey.contains({ replaced.first, row.ColumnInt(1) }))
                    replaced.second.push_back(row.ColumnInt(0));
            });
    for (const auto& [light, rowIds] : replacedRows)
        for (int rowId : rowIds)
            StoreQuery::Write(Queries(), "ReplaceKeyColors", "DELETE FROM t_key_rgb_data WHERE rgb_id = ?", { rowId });
    for (size_t i = 0; i < colors.size(); ++i) {
        const KeyColorRecord& color = colors[i];
        if (lastOfKey.at({ color.light, color.keyCode }) == i)
            StoreQuery::Write(Queries(), "ReplaceKeyColors", kInsertKeyColor,
                { color.profile, color.light, color.keyCode, color.keyRgb });
    }
    return transaction.Commit();
}

bool ConfigDB::SetKeyColor(const KeyColorRecord& color)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(Queries(), "SetKeyColor",
        "UPDATE t_key_rgb_data SET key_rgb = ? WHERE profile = ? AND light = ? AND key_code = ?",
        { color.keyRgb, color.profile, color.light, color.keyCode });
}

int ConfigDB::ListKeyColors(int profile, int light, std::vector<KeyColorRecord>& colors)
{
    std::lock_guard lock(m_lock);
    colors.clear();
    StoreQuery::Select(Queries(), "ListKeyColors", "SELECT * FROM t_key_rgb_data WHERE profile = ? AND light = ?",
        { profile, light }, [&](const SQLiteStatement& row) {
            KeyColorRecord color = ReadKeyColor(row);
            if (color.keyRgb > 0)
                colors.push_back(color);
        });
    return static_cast<int>(colors.size());
}

int ConfigDB::CountKeyColors()
{
    std::lock_guard lock(m_lock);
    int count = 0;
    StoreQuery::SelectFirstInt(Queries(), "CountKeyColors", "select count(*) FROM t_key_rgb_data", {}, count);
    return count;
}

int ConfigDB::AddMusicLayer(std::string_view name)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(StoreQuery::Insert(Queries(), "AddMusicLayer",
        "INSERT INTO t_musiclayer_data(profile, name, deviceindex, foremode, fore_amplitude, backmode, backb_right, "
        "sel) "
        "\t\t\t\t\t\t\t\t\t\t\t\t\tVALUES (?, ?, ?, ?, ?, ?, ?, ?);",
        { kMusicProfile, name, kMusicDeviceIndex, kMusicForeMode, kMusicForeAmplitude, kMusicBackMode, kMusicBackBright,
            kMusicSel }));
}

int ConfigDB::ListMusicLayers(std::vector<MusicLayerRecord>& layers)
{
    std::lock_guard lock(m_lock);
    layers.clear();
    StoreQuery::Select(Queries(), "ListMusicLayers", "SELECT * FROM t_musiclayer_data WHERE profile = ?",
        { kMusicProfile }, [&](const SQLiteStatement& row) { layers.push_back(ReadMusicLayer(row)); });
    return static_cast<int>(layers.size());
}

bool ConfigDB::GetMusicLayer(MusicLayerRecord& layer)
{
    std::lock_guard lock(m_lock);
    bool found = false;
    StoreQuery::Select(Queries(), "GetMusicLayer", "SELECT * FROM t_musiclayer_data WHERE layer_id = ?",
        { kMusicLayerId }, [&](const SQLiteStatement& row) {
            if (!found)
                layer = ReadMusicLayer(row);
            found = true;
        });
    return found;
}

bool ConfigDB::SetMusicLayer(const MusicLayerRecord& layer)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(Queries(), "SetMusicLayer",
        "UPDATE t_musiclayer_data SET deviceindex= ?, foremode= ?, fore_amplitude = ?, backmode= ?, backb_right= ? "
        "WHERE layer_id = ?",
        { layer.deviceIndex, layer.foreMode, layer.foreAmplitude, layer.backMode, layer.backBright, kMusicLayerId });
}
