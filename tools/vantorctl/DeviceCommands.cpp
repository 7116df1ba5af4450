// devices, status: what is connected and what state the current model is in.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"

#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/shell/Texts.h"

#include <cstdio>

namespace {

constexpr const char* kNoKeyboard = "no keyboard found";

// Four lowercase hex digits, zero-padded, so 0x10c prints as "010c".
std::string Hex4(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

} // namespace

// Lists one row per model that is connected and has an entry in the session's device list; the
// battery column stays null except for the current model with a level above zero.
int RunDevices(CliSession& session, const std::vector<std::string>& arguments)
{
    if (!arguments.empty())
        return CliSession::Fail(CliSession::kUsage, "devices takes no arguments");
    VantorController& controller = session.Controller();
    // One poll reads the battery of the models that report it.
    controller.OnTimer(VantorController::kPollTimer);

    std::vector<std::vector<Output::Value>> rows;
    for (const ModelEntry& model : controller.Models()) {
        // Models with a negative listIndex or no device entry are left out of the table.
        if (!model.connected || model.listIndex < 0)
            continue;
        const DeviceEntry* entry = session.Devices().Entry(model.listIndex);
        if (!entry)
            continue;
        const bool current = model.deviceType == controller.DeviceType();
        rows.push_back({ Int(model.deviceType), Text(model.name),
            Text(Hex4(model.vendorId) + ":" + Hex4(model.productId)), Text(entry->device.Info().name),
            Text(Hex4(entry->release)),
            current && controller.BatteryLevel() > 0 ? Output::Value(Int(controller.BatteryLevel())) : nullptr });
    }
    // JSON output always gets the table, even with no rows; only text output replaces an empty
    // table with the no-keyboard message.
    if (rows.empty() && !session.Out().IsJson())
        session.Out().Message(kNoKeyboard);
    else
        session.Out().Table("devices", { "type", "title", "ids", "interface", "firmware", "battery" }, std::move(rows));
    return CliSession::kOk;
}

// Always prints device type, model, connection and profile; lighting, game locks and user lights
// are added only when the store is open or has failed before.
int RunStatus(CliSession& session, const std::vector<std::string>& arguments)
{
    if (!arguments.empty())
        return CliSession::Fail(CliSession::kUsage, "status takes no arguments");
    VantorController& controller = session.Controller();
    Output& out = session.Out();
    // Without a keyboard the controller stands in the last model seen, which the user
    // may not even own; a status names only what is there.
    if (!controller.DevicePresent()) {
        out.Field("connected", false);
        out.Message(kNoKeyboard);
        return CliSession::kOk;
    }
    const DeviceTypeInfo* info = FindDeviceType(controller.DeviceType());
    out.Field("device_type", Int(controller.DeviceType()));
    // An unknown device type gives a null model rather than a failure.
    out.Field("model", info ? Output::Value(Text(std::string(info->title))) : nullptr);
    out.Field("connected", controller.DevicePresent());
    out.Field("profile", Int(controller.CurrentProfile()));
    // A store that was never opened and never failed ends the status here with kOk; otherwise
    // RequireStore decides, and a store it rejects turns the whole status into kFailed.
    if (!controller.Store().IsStoreOpen() && controller.Store().FailureCount() == 0)
        return CliSession::kOk;
    if (!session.RequireStore())
        return CliSession::kFailed;
    const int mode = controller.LightModes().CurrentMode();
    const LightModeEntry* entry = FindLightMode(controller.DeviceType(), mode);
    out.Field("light_mode", Int(mode));
    // The mode name comes through GetText from the catalog entry and is null when the device type
    // has no entry for that mode.
    out.Field("light_mode_name", entry ? Output::Value(Text(GetText(entry->textId))) : nullptr);
    const GameLocks& locks = controller.CurrentGameLocks();
    out.Field("lock_windows_key", locks.windowsKey);
    out.Field("lock_alt_tab", locks.altTab);
    out.Field("lock_alt_f4", locks.altF4);
    std::vector<std::vector<Output::Value>> rows;
    for (const UserLightRow& row : controller.CustomLight().Rows())
        rows.push_back({ Int(row.lightId), Text(row.name), Text(SlotList(row.slots)) });
    out.Table("user_lights", { "id", "name", "custom_slots" }, std::move(rows));
    return CliSession::kOk;
}
