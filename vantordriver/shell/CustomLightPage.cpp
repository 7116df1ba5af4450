/*
 * Keeps the Custom Light page's state: the user lights read from the store, the selected row,
 * which custom slots hold each light, and the key colours of the on-screen picture. Each change
 * goes to the store first and then to the view through ShowList and ShowKeys. Painting, or saving
 * to a slot, is then sent to the keyboard by a per-family rule. m_slots runs parallel to m_lights
 * and is rebuilt by RenewMarks after the list is reloaded. Store failures are measured as the rise
 * of the store's failure count across one call.
 */
#include "vantordriver/shell/CustomLightPage.h"

#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/layout/KeyboardLayout.h"
#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/lighting/LightOperations.h"
#include "vantordriver/lighting/UserLightExchange.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/LightPage.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/store/ConfigDB.h"
#include "vantordriver/store/StoreWriteTransaction.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

constexpr int kTextLight = 575;
constexpr int kTextKeepOneLight = 800;
constexpr int kTextConnectDevice = 502;
constexpr int kToastWidth = 260;
constexpr int kLastKeyboardProfile = 4;

std::string NumberedLightName(size_t number) { return GetText(kTextLight) + " " + std::to_string(number); }

} // namespace

CustomLightPage::CustomLightPage(const PageContext& context, LightPage& lightModes)
    : m_context(context)
    , m_lightModes(lightModes)
{
}

// Any row outside the list, -1 included, yields 0, which the callers treat as no light.
int CustomLightPage::SelectedLightId() const
{
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int>(m_lights.size()))
        return 0;
    return m_lights[m_selectedRow].lightId;
}

bool CustomLightPage::KeepsColoursInUserLights() const
{
    const int type = m_context.DeviceType();
    return type == DeviceType::kQt60E || type == DeviceType::kH70;
}

void CustomLightPage::ShowKeys() { m_context.View().KeyColoursShown(m_keys.Colours()); }

std::vector<UserLightRow> CustomLightPage::Rows() const
{
    std::vector<UserLightRow> rows;
    rows.reserve(m_lights.size());
    for (size_t i = 0; i < m_lights.size(); ++i) {
        // A light with no m_slots entry, as after a reload not yet followed by RenewMarks, is
        // shown unmarked.
        const std::vector<int> slots = i < m_slots.size() ? m_slots[i] : std::vector<int>();
        rows.push_back({ m_lights[i].lightId, m_lights[i].name, !slots.empty(), slots });
    }
    return rows;
}

void CustomLightPage::ShowList() { m_context.View().UserLightsShown(Rows(), m_selectedRow); }

void CustomLightPage::ShowLightColours(int lightId)
{
    std::vector<KeyColorRecord> rows;
    // User lights keep their colours under profile 1; id 0 lists nothing, so the picture is shown
    // from no stored rows.
    if (lightId > 0)
        m_context.Store().ListKeyColors(1, lightId, rows);
    m_keys.ShowRows(rows);
    ShowKeys();
}

void CustomLightPage::LoadUserLights()
{
    ConfigDB& store = m_context.Store();
    store.ListUserLights(m_lights);
    // A store without lights is seeded with one numbered 1; if that add fails, the list stays
    // empty and the selection is -1.
    if (m_lights.empty()) {
        const int id = store.AddUserLight(NumberedLightName(1));
        if (id > 0)
            store.ListUserLights(m_lights);
    }
    m_selectedRow = m_lights.empty() ? -1 : 0;
    RenewMarks();
}

bool CustomLightPage::SelectUserLight(int row)
{
    if (row < 0 || row >= static_cast<int>(m_lights.size()))
        return false;
    m_selectedRow = row;
    ShowLightColours(m_lights[row].lightId);
    ShowList();
    return true;
}

int CustomLightPage::AddUserLight()
{
    // The name counts one past the rows, so with three lights the new one gets number 4. The row
    // is then found by id, because the store decides the order; the last row is only the fallback.
    const int id = m_context.Store().AddUserLight(NumberedLightName(m_lights.size() + 1));
    if (id <= 0)
        return -1;
    m_context.Store().ListUserLights(m_lights);
    m_selectedRow = static_cast<int>(m_lights.size()) - 1;
    for (size_t i = 0; i < m_lights.size(); ++i)
        if (m_lights[i].lightId == id)
            m_selectedRow = static_cast<int>(i);
    ShowLightColours(id);
    RenewMarks();
    return id;
}

std::string CustomLightPage::ExportUserLight(int row, const std::string& folder)
{
    if (row < 0 || row >= static_cast<int>(m_lights.size()))
        return {};
    return ::ExportUserLight(m_context.Store(), m_lights[row].lightId, m_lights[row].name, folder);
}

int CustomLightPage::ImportUserLight(const std::string& path, std::string* whyNot)
{
    const int id = ::ImportUserLight(m_context.Store(), path, whyNot);
    if (id <= 0)
        return 0;
    // The selection is kept by light id across the reload, not by row; if that light is no longer
    // listed, the selection becomes -1. The picture is not redrawn.
    const int selectedId = SelectedLightId();
    m_context.Store().ListUserLights(m_lights);
    m_selectedRow = -1;
    for (size_t i = 0; i < m_lights.size(); ++i)
        if (m_lights[i].lightId == selectedId)
            m_selectedRow = static_cast<int>(i);
    RenewMarks();
    return id;
}

bool CustomLightPage::RenameUserLight(int row, const std::string& name)
{
    if (name.empty() || row < 0 || row >= static_cast<int>(m_lights.size()))
        return false;
    if (!m_context.Store().RenameUserLight(m_lights[row].lightId, name))
        return false;
    m_lights[row].name = name;
    ShowList();
    return true;
}

bool CustomLightPage::DeleteUserLight(int row)
{
    if (row < 0 || row >= static_cast<int>(m_lights.size()))
        return false;
    // The list never drops below one light; the refusal is shown as a toast.
    if (m_lights.size() < 2) {
        m_context.View().ShowToast(kTextKeepOneLight, kToastWidth);
        return false;
    }
    if (!m_context.Store().DeleteUserLight(m_lights[row].lightId))
        return false;
    m_lights.erase(m_lights.begin() + row);
    // m_slots loses the same row so that it stays aligned with m_lights.
    if (row < static_cast<int>(m_slots.size()))
        m_slots.erase(m_slots.begin() + row);
    // The row above takes the selection; deleting the first row leaves none.
    m_selectedRow = row - 1;
    // After row 0 is deleted the id is 0, so the picture shows no colours.
    ShowLightColours(SelectedLightId());
    ShowList();
    return true;
}

OperationResult CustomLightPage::SaveToCustomSlot(int slot)
{
    const int lightId = SelectedLightId();
    if (lightId == 0 || slot < 1 || slot > kCustomSlots)
        return OperationResult::Refused("no user light is selected, or there is no custom slot " + std::to_string(slot));
    m_customSlot = slot;
    ConfigDB& store = m_context.Store();
    // The failure count is taken before the write so that FromStore reports only the failures of
    // this call.
    const uint64_t storeFailures = store.FailureCount();
    store.SetConfig(slot, "userlight", std::to_string(lightId));
    const DeviceOpStatus sent = TransferSelectedLight();
    RenewMarks();
    OperationResult result = OperationResult::FromStore(store, storeFailures);
    // Without a keyboard only the store's outcome counts.
    if (m_context.DevicePresent())
        result.And(OperationResult::FromDevice(sent, "the custom light"));
    return result;
}

void CustomLightPage::RenewMarks()
{
    // A light can sit in several slots: if profiles 1 and 3 both hold "7", the row of light 7 gets
    // slots {1, 3}. Values that parse to 0 or less mark nothing.
    m_slots.assign(m_lights.size(), {});
    for (int profile = 1; profile <= kCustomSlots; ++profile) {
        std::string value;
        m_context.Store().GetConfig(profile, "userlight", value);
        const int lightId = Platform::ParseLenientInt(value);
        for (size_t i = 0; i < m_lights.size(); ++i)
            if (lightId > 0 && m_lights[i].lightId == lightId)
                m_slots[i].push_back(profile);
    }
    ShowList();
}

void CustomLightPage::Refresh()
{
    RenewMarks();
    ShowLightColours(SelectedLightId());
}

void CustomLightPage::ShowStoredColours()
{
    if (KeepsColoursInUserLights()) {
        ShowLightColours(SelectedLightId());
        return;
    }
    std::vector<KeyColorRecord> rows;
    m_context.Store().ListKeyColors(m_context.CurrentProfile(), ConfigDB::kProfileLight, rows);
    m_keys.ShowRows(rows);
    ShowKeys();
}

void CustomLightPage::ClearPicture()
{
    m_keys.ResetAll(0);
    ShowKeys();
}

OperationResult CustomLightPage::PaintKeys(const std::map<int, uint32_t>& colours)
{
    // The colour pop-up opens from the keyboard picture, which needs a keyboard.
    if (!m_context.DevicePresent()) {
        m_context.View().ShowToast(kTextConnectDevice, kToastWidth);
        return OperationResult::Refused(GetText(kTextConnectDevice));
    }
    ConfigDB& store = m_context.Store();
    const uint64_t storeFailures = store.FailureCount();
    {
        // Every key is written back, so the picture starts from what is stored under the
        // store's write lock: keys another program painted meanwhile keep their colour.
        StoreWriteTransaction transaction(store);
        // If the transaction does not begin, nothing is read, painted or stored.
        if (transaction.Begun()) {
            ShowStoredColours();
            for (const auto& [keyCode, colour] : colours)
                m_keys.SetColour(keyCode, colour & 0xFFFFFF);
            StorePaintedColours();
            transaction.Commit();
        }
    }
    OperationResult result = OperationResult::FromStore(store, storeFailures);
    // On a store failure the picture is reloaded from the store and nothing is sent to the
    // keyboard.
    if (!result) {
        ShowStoredColours();
        return result;
    }
    ShowKeys();
    return OperationResult::FromDevice(SendPaintedColours(), "the colours");
}

void CustomLightPage::StorePaintedColours()
{
    ConfigDB& store = m_context.Store();
    // User-light families replace the selected light's whole colour set under profile 1, and
    // without a selected light they store nothing. The other models write each key's row into the
    // current profile's own set.
    if (KeepsColoursInUserLights()) {
        const int lightId = SelectedLightId();
        if (lightId > 0)
            store.ReplaceKeyColors(m_keys.RowsFor(1, lightId));
        return;
    }
    for (const KeyColorRecord& row : m_keys.RowsFor(m_context.CurrentProfile(), ConfigDB::kProfileLight))
        store.SetKeyColor(row);
}

DeviceOpStatus CustomLightPage::TransferSelectedLight()
{
    const int lightId = SelectedLightId();
    if (lightId == 0 || !m_context.DevicePresent())
        return DeviceOpStatus::NothingToSend;
    // On the H70, profiles above 4 get no custom-light transfer.
    if (m_context.DeviceType() == DeviceType::kH70 && m_context.CurrentProfile() > kLastKeyboardProfile)
        return DeviceOpStatus::NotApplicable;
    return TransferCustomSlot(
        m_context.Link(), m_context.Store(), lightId, m_customSlot, m_context.Layout().LightSlots());
}

DeviceOpStatus CustomLightPage::SendPaintedColours()
{
    LightPage& lightPage = m_lightModes;
    switch (m_context.DeviceType()) {
    case DeviceType::kQt70:
        // The QT70 gets no colour upload here: the Light page switches to the model's custom mode
        // and sends that mode.
        lightPage.SetCurrentMode(*CustomLightModeOf(DeviceType::kQt70));
        return lightPage.SendCurrentMode();
    case DeviceType::kQt60E: {
        const DeviceOpStatus slot = TransferSelectedLight();
        const DeviceOpStatus mode = SendLightMode(m_context.Link(), m_context.Store(),
            m_context.CurrentProfile(), *CustomLightModeOf(DeviceType::kQt60E), m_context.Layout().LightSlots());
        // Both the slot and the mode are sent. The slot's status wins unless it is Done, so a slot
        // that reported NothingToSend is returned even when the mode went out.
        return slot == DeviceOpStatus::Done ? mode : slot;
    }
    case DeviceType::kH70:
        return TransferSelectedLight();
    default:
        // The other models get the current profile's colours, sent with the Light page's current
        // mode.
        return ShowProfileColours(m_context.Link(), m_context.Store(), m_context.CurrentProfile(),
            lightPage.CurrentMode(), m_context.Layout().LightSlots());
    }
}
