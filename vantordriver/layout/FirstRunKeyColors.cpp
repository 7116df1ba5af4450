/*
 * Lists the empty colour rows a new store gets for one key, chosen by device type; an unlisted
 * type gets an empty list.
 */
#include "vantordriver/layout/FirstRunKeyColors.h"

#include "vantordriver/store/ConfigDB.h"

namespace {

constexpr int kProfileCount = 5;

KeyColorRecord EmptyRow(int profile, int light, int keyCode)
{
    KeyColorRecord row;
    row.profile = profile;
    row.light = light;
    row.keyCode = keyCode;
    return row;
}

} // namespace

std::vector<KeyColorRecord> FirstRunKeyColors(int deviceType, int currentProfile, int keyCode)
{
    std::vector<KeyColorRecord> rows;
    switch (deviceType) {
    case 101:
    case 103:
        rows.push_back(EmptyRow(currentProfile, ConfigDB::kProfileLight, keyCode));
        break;
    case 102:
    case 201:
    case 206:
        // One row for each profile from 1 to 5, all on the profile's own light.
        for (int profile = 1; profile <= kProfileCount; ++profile)
            rows.push_back(EmptyRow(profile, ConfigDB::kProfileLight, keyCode));
        break;
    case 301:
        // Here the bound kProfileCount counts lights rather than profiles: the result is five rows
        // of profile 1, for lights 1 to 5.
        for (int light = 1; light <= kProfileCount; ++light)
            rows.push_back(EmptyRow(1, light, keyCode));
        break;
    default:
        break;
    }
    return rows;
}
