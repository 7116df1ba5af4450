#pragma once

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/lighting/KeyColours.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/OperationResult.h"
#include "vantordriver/shell/PageContext.h"
#include "vantordriver/store/StoreRecords.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

class LightPage;

// The logic of the Custom Light page: the colours of the on-screen keyboard, painting
// them with each family's storage and send rule, the user-light list with its
// selection, and the keyboard's five custom slots.
//
// QT60E and H70 keep painted colours in the selected user light; the other models in
// the current profile's own colour set (light 20).
class CustomLightPage {
public:
    static constexpr int kCustomSlots = 5;

    // The Light page is the one whose mode the custom colours replace.
    CustomLightPage(const PageContext& context, LightPage& lightModes);

    // The on-screen keyboard's keys and colours; the layout is loaded into it.
    KeyColours& Keys() { return m_keys; }
    const std::vector<UserLightRecord>& Lights() const { return m_lights; }
    // The list as shown: each light with its custom-slot mark.
    std::vector<UserLightRow> Rows() const;
    // -1 when no row is selected.
    int SelectedRow() const { return m_selectedRow; }
    // 0 when no row is selected.
    int SelectedLightId() const;
    // 1 to 5: where painting on a QT60E or H70 sends the selected light; set by the last
    // "Save to custom mode".
    int CurrentCustomSlot() const { return m_customSlot; }

    // Lists the user lights and selects the first; a store without one gets "Light 1".
    void LoadUserLights();
    // A row clicked: the picture shows that light's colours. Nothing is sent.
    bool SelectUserLight(int row);
    // "Add Light": a light named after the row count, appended and selected. Its id, or
    // -1 when the store refused it.
    int AddUserLight();
    // An empty name changes nothing.
    bool RenameUserLight(int row, const std::string& name);
    // The last light is kept ("Need to keep a light effect"); otherwise the row above
    // is selected and shown. The light's colour rows stay in the store.
    bool DeleteUserLight(int row);
    // The row's light written to a new exchange file in folder; the path, or empty when
    // there is no such row or the file could not be written.
    std::string ExportUserLight(int row, const std::string& folder);
    // A new light from an exchange file, appended to the list without changing the
    // selection or sending anything. Its id, or 0 when nothing was created (whyNot says
    // why); the lights already stored are never changed.
    int ImportUserLight(const std::string& path, std::string* whyNot = nullptr);
    // "Save to custom mode N": the selected light becomes profile N's "userlight" and
    // goes to custom slot N. Refused without a selected row or for a slot outside 1 to 5.
    OperationResult SaveToCustomSlot(int slot);

    // Paints the keys (key code to colour; keys not on the keyboard are ignored), stores
    // every key's colour where the family keeps them and sends them the family's way.
    // The other keys keep what the store holds when painting starts: the read and the
    // write are one transaction, so programs painting other keys at the same time lose
    // nothing. Without a keyboard: "Please connect the device!" and nothing changes.
    OperationResult PaintKeys(const std::map<int, uint32_t>& colours);
    // The picture shows what painting would start from: the selected user light on a
    // QT60E or H70, the current profile's own colours on the other models.
    void ShowStoredColours();
    // After a profile was applied or shown: marks renewed, the selected light shown.
    void Refresh();
    // The marks of which light sits in which custom slot, from every profile's
    // "userlight" (slot N is profile N's).
    void RenewMarks();
    // All keys dark on the picture (the reset); nothing is stored.
    void ClearPicture();

private:
    bool KeepsColoursInUserLights() const;
    void StorePaintedColours();
    DeviceOpStatus SendPaintedColours();
    DeviceOpStatus TransferSelectedLight();
    void ShowLightColours(int lightId);
    void ShowKeys();
    void ShowList();

    const PageContext& m_context;
    LightPage& m_lightModes;
    KeyColours m_keys;
    std::vector<UserLightRecord> m_lights;
    std::vector<std::vector<int>> m_slots; // per light, the custom slots holding it
    int m_selectedRow = -1;
    int m_customSlot = 1;
};
