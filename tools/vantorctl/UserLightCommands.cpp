// userlight: the user-light list of the Custom Light page, painting, the custom slots and
// the exchange files.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "tools/vantorctl/KeyActionArgument.h"
#include "vantordriver/lighting/UserLightExchange.h"
#include "vantordriver/shell/Texts.h"

#include <charconv>

namespace {

// Text id looked up with GetText when delete is refused because fewer than two lights exist.
constexpr int kTextKeepOneLight = 800;

// The row of the list that shows the light with this id, or -1.
int RowOf(CliSession& session, const std::string& idText)
{
    // An id of 0 or below never matches, whatever the stored lights hold.
    const int id = Platform::ParseLenientInt(idText);
    const auto& lights = session.Controller().CustomLight().Lights();
    // Scans the lights in list order and returns the index of the first one with that id.
    for (size_t row = 0; row < lights.size(); ++row)
        if (lights[row].lightId == id && id > 0)
            return static_cast<int>(row);
    return -1;
}

int NoSuchLight(const std::string& idText) { return CliSession::Fail(CliSession::kFailed, "there is no user light with id '" + idText + "'"); }

// One row per light with its id, its name and the custom slots it sits in, for example "1,3".
int List(CliSession& session)
{
    CustomLightPage& page = session.Controller().CustomLight();
    std::vector<std::vector<Output::Value>> rows;
    for (const UserLightRow& row : page.Rows())
        rows.push_back({ Int(row.lightId), Text(row.name), Text(SlotList(row.slots)) });
    session.Out().Table("lights", { "id", "name", "custom_slots" }, std::move(rows));
    return CliSession::kOk;
}

int Add(CliSession& session, const std::string& name)
{
    CustomLightPage& page = session.Controller().CustomLight();
    const int id = page.AddUserLight();
    // The rename targets the selected row, and an empty name skips the rename. A non-positive id
    // or a refused rename reports the store's last failure.
    if (id <= 0 || (!name.empty() && !page.RenameUserLight(page.SelectedRow(), name)))
        return CliSession::Fail(CliSession::kFailed, session.Controller().Store().LastFailure());
    session.Out().Field("id", Int(id));
    return CliSession::kOk;
}

std::optional<uint32_t> ParseColour(const std::string& text)
{
    uint32_t rgb = 0;
    // Parses exactly six hex digits in base 16: "ff0000" passes, while "#FF0000" and "FFF" fail.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    if (text.size() != 6 || failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // RRGGBB as typed; the keyboards' colour references keep red in the low byte.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

int Paint(CliSession& session, const std::vector<std::string>& arguments)
{
    std::map<int, uint32_t> colours;
    // CODE=RRGGBB pairs start at index 2, after the verb and the id. A key given twice keeps its
    // last colour because the map overwrites.
    for (size_t i = 2; i < arguments.size(); ++i) {
        const size_t equals = arguments[i].find('=');
        const auto code = ParseKeyCode(arguments[i].substr(0, equals));
        const auto colour = equals == std::string::npos ? std::nullopt : ParseColour(arguments[i].substr(equals + 1));
        if (!code || !colour)
            return CliSession::Fail(CliSession::kUsage, "paint takes CODE=RRGGBB (e.g. 0x04=FF0000), not '" + arguments[i] + "'");
        colours[*code] = *colour;
    }
    if (colours.empty())
        return CliSession::Fail(CliSession::kUsage, "paint needs at least one CODE=RRGGBB");
    // Arguments are fully checked before the keyboard and layout are required. Every key is
    // checked against the layout before anything is painted, so one unknown key means nothing is
    // painted.
    if (!session.RequireKeyboard() || !session.RequireLayout())
        return CliSession::kFailed;
    CustomLightPage& page = session.Controller().CustomLight();
    const int row = RowOf(session, arguments[1]);
    if (row < 0)
        return NoSuchLight(arguments[1]);
    for (const auto& [code, colour] : colours)
        if (!page.Keys().HasKey(code))
            return CliSession::Fail(CliSession::kFailed, "the keyboard has no key with code " + std::to_string(code));
    // PaintKeys works on the selected light, so the selection has to come first.
    page.SelectUserLight(row);
    if (const OperationResult painted = page.PaintKeys(colours); !painted)
        return CliSession::Report(painted);
    session.Out().Field("painted", Int(static_cast<int64_t>(colours.size())));
    return CliSession::kOk;
}

} // namespace

int RunUserLight(CliSession& session, const std::vector<std::string>& arguments)
{
    const std::string usage = "usage: vantorctl userlight list | add NAME | rename ID NAME | delete ID"
                              " | paint ID CODE=RRGGBB ... | save ID SLOT | export ID DIR | import FILE";
    if (arguments.empty())
        return CliSession::Fail(CliSession::kUsage, usage);
    // The store is required for every verb; only paint and save also require the keyboard and the
    // layout.
    if (!session.RequireStore())
        return CliSession::kFailed;
    const std::string& verb = arguments[0];
    CustomLightPage& page = session.Controller().CustomLight();
    if (verb == "list" && arguments.size() == 1)
        return List(session);
    if (verb == "add" && arguments.size() == 2)
        return Add(session, arguments[1]);
    if (verb == "rename" && arguments.size() == 3) {
        const int row = RowOf(session, arguments[1]);
        if (row < 0)
            return NoSuchLight(arguments[1]);
        if (arguments[2].empty())
            return CliSession::Fail(CliSession::kUsage, "a light needs a name");
        if (!page.RenameUserLight(row, arguments[2]))
            return CliSession::Fail(CliSession::kFailed, session.Controller().Store().LastFailure());
        return List(session);
    }
    if (verb == "delete" && arguments.size() == 2) {
        const int row = RowOf(session, arguments[1]);
        if (row < 0)
            return NoSuchLight(arguments[1]);
        // With fewer than two lights a delete would leave none, so it is refused with the stored
        // text.
        if (page.Lights().size() < 2)
            return CliSession::Fail(CliSession::kFailed, GetText(kTextKeepOneLight));
        if (!page.DeleteUserLight(row))
            return CliSession::Fail(CliSession::kFailed, session.Controller().Store().LastFailure());
        return List(session);
    }
    if (verb == "paint" && arguments.size() >= 2)
        return Paint(session, arguments);
    if (verb == "save" && arguments.size() == 3) {
        const int row = RowOf(session, arguments[1]);
        const int slot = Platform::ParseLenientInt(arguments[2]);
        if (row < 0)
            return NoSuchLight(arguments[1]);
        // The digit test accepts plain digits only, and the slot must lie in 1 to kCustomSlots.
        if (slot < 1 || slot > CustomLightPage::kCustomSlots || arguments[2].find_first_not_of("0123456789") != std::string::npos)
            return CliSession::Fail(CliSession::kUsage, "a custom slot is 1 to 5, not '" + arguments[2] + "'");
        if (!session.RequireKeyboard() || !session.RequireLayout())
            return CliSession::kFailed;
        page.SelectUserLight(row);
        if (const OperationResult saved = page.SaveToCustomSlot(slot); !saved)
            return CliSession::Report(saved);
        return List(session);
    }
    if (verb == "export" && arguments.size() == 3) {
        const int row = RowOf(session, arguments[1]);
        if (row < 0)
            return NoSuchLight(arguments[1]);
        const std::string& folder = arguments[2];
        // The folder is checked first so that the error can tell a file in the way from a missing
        // folder.
        if (!Platform::IsDirectory(folder))
            return CliSession::Fail(CliSession::kFailed, Platform::PathExists(folder)
                    ? folder + " is not a folder; name the folder the file goes into"
                    : "there is no folder " + folder + "; create it first or name another");
        const UserLightRecord& light = page.Lights()[static_cast<size_t>(row)];
        const std::string path = ExportUserLight(session.Controller().Store(), light.lightId, light.name, arguments[2]);
        // An empty path from ExportUserLight means nothing was written.
        if (path.empty())
            return CliSession::Fail(CliSession::kFailed, "cannot write an exchange file into " + arguments[2]);
        session.Out().Field("file", Text(path));
        return CliSession::kOk;
    }
    if (verb == "import" && arguments.size() == 2) {
        const std::string& file = arguments[1];
        if (!Platform::PathExists(file) || Platform::IsDirectory(file))
            return CliSession::Fail(CliSession::kFailed, Platform::PathExists(file)
                    ? file + " is a folder; name an exchange file (.xml) written by userlight export"
                    : "there is no file " + file);
        ConfigDB& store = session.Controller().Store();
        // Store failures are counted before and after the import. A rise means the store refused a
        // write, and its reason is reported ahead of the import's own whyNot.
        const uint64_t storeFailures = store.FailureCount();
        std::string whyNot;
        const int id = ImportUserLight(store, file, &whyNot);
        if (store.FailureCount() != storeFailures)
            return CliSession::Fail(CliSession::kFailed, store.LastFailure());
        if (id <= 0)
            return CliSession::Fail(CliSession::kFailed, whyNot);
        // Reloads the page's lights so that the list matches the store after the import.
        page.LoadUserLights();
        session.Out().Field("id", Int(id));
        return CliSession::kOk;
    }
    return CliSession::Fail(CliSession::kUsage, usage);
}
