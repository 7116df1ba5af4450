// User lights, per-key colours and the music settings.
#include "vantordriver/store/ConfigDB.h"

#include "vantordriver/store/SQLiteAutoTransaction.h"
#include "vantordriver/store/StoreQuery.h"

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
    SQLiteAutoTransaction transaction(&m_connection);
    const int64_t lightId = StoreQuery::Insert(m_connection, "AddUserLight",
        "INSERT INTO t_userlight_data(profile, name, speed, brightness) VALUES (?, ?, ?, ?);",
        { kUserLightProfile, name, kUserLightSpeed, kUserLightBrightness });
    // A reset clears the id counters, so a new light can take the id of one deleted
    // before; the colours that light left behind must not become the new one's. Light
    // 20 names the profiles' own colours as well, which stay.
    if (lightId > 0 && lightId != kProfileLight)
        StoreQuery::Write(m_connection, "AddUserLight", "DELETE FROM t_key_rgb_data WHERE light = ?",
            { static_cast<int>(lightId) });
    transaction.Commit();
    return static_cast<int>(lightId);
}

bool ConfigDB::RenameUserLight(int lightId, std::string_view name)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(m_connection, "RenameUserLight", "UPDATE t_userlight_data SET name = ? WHERE light_id = ?",
        { name, lightId });
}

bool ConfigDB::DeleteUserLight(int lightId)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(m_connection, "DeleteUserLight", "DELETE FROM t_userlight_data WHERE light_id = ?",
        { lightId });
}

int ConfigDB::ListUserLights(std::vector<UserLightRecord>& lights)
{
    std::lock_guard lock(m_lock);
    lights.clear();
    StoreQuery::Select(m_connection, "ListUserLights", "SELECT * FROM t_userlight_data", {},
        [&](const SQLiteStatement& row) { lights.push_back(ReadUserLight(row)); });
    return static_cast<int>(lights.size());
}

int ConfigDB::AddKeyColor(const KeyColorRecord& color)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(StoreQuery::Insert(m_connection, "AddKeyColor", kInsertKeyColor,
        { color.profile, color.light, color.keyCode, color.keyRgb }));
}

bool ConfigDB::ReplaceKeyColors(std::span<const KeyColorRecord> colors)
{
    std::lock_guard lock(m_lock);
    // One transaction for the whole set: a user light of 126 keys is one write to disk
    // instead of 252.
    SQLiteAutoTransaction transaction(&m_connection);
    bool allStored = true;
    for (const KeyColorRecord& color : colors) {
        allStored &= StoreQuery::Write(m_connection, "ReplaceKeyColors",
            "DELETE FROM t_key_rgb_data WHERE light = ? and key_code = ?", { color.light, color.keyCode });
        allStored &= StoreQuery::Write(m_connection, "ReplaceKeyColors", kInsertKeyColor,
            { color.profile, color.light, color.keyCode, color.keyRgb });
    }
    return transaction.Commit() && allStored;
}

bool ConfigDB::SetKeyColor(const KeyColorRecord& color)
{
    std::lock_guard lock(m_lock);
    return StoreQuery::Write(m_connection, "SetKeyColor",
        "UPDATE t_key_rgb_data SET key_rgb = ? WHERE profile = ? AND light = ? AND key_code = ?",
        { color.keyRgb, color.profile, color.light, color.keyCode });
}

int ConfigDB::ListKeyColors(int profile, int light, std::vector<KeyColorRecord>& colors)
{
    std::lock_guard lock(m_lock);
    colors.clear();
    StoreQuery::Select(m_connection, "ListKeyColors", "SELECT * FROM t_key_rgb_data WHERE profile = ? AND light = ?",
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
    StoreQuery::SelectFirstInt(m_connection, "CountKeyColors", "select count(*) FROM t_key_rgb_data", {}, count);
    return count;
}

int ConfigDB::AddMusicLayer(std::string_view name)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(StoreQuery::Insert(m_connection, "AddMusicLayer",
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
    StoreQuery::Select(m_connection, "ListMusicLayers", "SELECT * FROM t_musiclayer_data WHERE profile = ?",
        { kMusicProfile }, [&](const SQLiteStatement& row) { layers.push_back(ReadMusicLayer(row)); });
    return static_cast<int>(layers.size());
}

bool ConfigDB::GetMusicLayer(MusicLayerRecord& layer)
{
    std::lock_guard lock(m_lock);
    bool found = false;
    StoreQuery::Select(m_connection, "GetMusicLayer", "SELECT * FROM t_musiclayer_data WHERE layer_id = ?",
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
    return StoreQuery::Write(m_connection, "SetMusicLayer",
        "UPDATE t_musiclayer_data SET deviceindex= ?, foremode= ?, fore_amplitude = ?, backmode= ?, backb_right= ? "
        "WHERE layer_id = ?",
        { layer.deviceIndex, layer.foreMode, layer.foreAmplitude, layer.backMode, layer.backBright, kMusicLayerId });
}
