#include "tools/vantorctl/CliSession.h"

#include "platform/core/KnownFolders.h"
#include "platform/hid/BackendSelection.h"
#include "platform/hid/ReportTrace.h"
#include "vantordriver/device/ModelTable.h"
#include "vantordriver/shell/DemoFolders.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/store/DataFolder.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTextConnectDevice = 502;

} // namespace

CliSession::CliSession(CliOptions options)
    : m_options(std::move(options))
    , m_output(m_options.json)
{
}

CliSession::~CliSession() = default;

int CliSession::Fail(int status, const std::string& text)
{
    std::fprintf(stderr, "vantorctl: %s\n", text.c_str());
    return status;
}

int CliSession::Start()
{
    if (!m_options.traceFile.empty() && !Platform::Hid::ReportTrace::Instance().SetFile(m_options.traceFile))
        return Fail(kUsage, "--trace: cannot append to " + m_options.traceFile);
    if (!m_options.dataFolder.empty())
        SetDataFolder(m_options.dataFolder);
    // VANTOR_DEMO alone also means demo mode: the HID layer attaches those keyboards by
    // itself at first use, so only --demo asks for them here.
    const char* demoVariable = std::getenv("VANTOR_DEMO");
    const std::optional<std::string> demoTypes = m_options.demoTypes ? m_options.demoTypes
        : demoVariable && *demoVariable                              ? std::optional<std::string>(demoVariable)
                                                                     : std::nullopt;
    if (demoTypes)
        KeepDemoApart(!m_options.dataFolder.empty());
    if (!CreateStoreFolder())
        return Fail(kFailed, "cannot create the data folder " + DataFolder() + "db");
    SetUiLanguage(m_options.language ? m_options.language : ProgramSettings::ChooseLanguage());
    if (m_options.demoTypes && !Platform::Hid::StartDemo(*m_options.demoTypes))
        return Fail(kUsage, "no emulated keyboards of device types '" + *m_options.demoTypes + "'");
    m_controller = std::make_unique<VantorController>(m_devices, m_library, m_view, Platform::ApplicationFolder());
    std::vector<ModelEntry> models = BuildModelTable();
    if (demoTypes)
        for (ModelEntry& entry : DemoModelEntries(*demoTypes))
            models.push_back(std::move(entry));
    // Each command is a run of its own: attaching shows the current profile, and only
    // what the command changes is sent.
    m_controller->Start(std::move(models), VantorController::StartMode::ShowProfile);
    const std::string setAside = m_controller->Store().SetAsideNotice();
    if (!setAside.empty())
        std::fprintf(stderr, "vantorctl: %s\n", setAside.c_str());
    return kOk;
}

bool CliSession::RequireStore()
{
    const ConfigDB& store = m_controller->Store();
    // A failure while the session loaded the profile means the store cannot be read:
    // its tables would print empty, which is not what it holds.
    if (store.IsStoreOpen() && store.FailureCount() == 0)
        return true;
    // No keyboard now and none before: no store was ever asked for.
    if (!store.IsStoreOpen() && (!m_controller->DevicePresent() || store.Path().empty()))
        Fail(kFailed, GetText(kTextConnectDevice));
    else
        Fail(kFailed, store.LastFailure());
    return false;
}

int CliSession::Report(const OperationResult& result)
{
    return result ? kOk : Fail(kFailed, result.Message());
}

bool CliSession::RequireKeyboard()
{
    if (m_controller->DevicePresent())
        return true;
    Fail(kFailed, GetText(kTextConnectDevice));
    return false;
}
