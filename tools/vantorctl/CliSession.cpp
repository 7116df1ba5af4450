#include "tools/vantorctl/CliSession.h"

#include "platform/core/Files.h"
#include "platform/core/KnownFolders.h"
#include "platform/core/SettingsStore.h"
#include "platform/hid/BackendSelection.h"
#include "platform/hid/DemoRequest.h"
#include "platform/hid/ReportTrace.h"
#include "tools/vantorctl/KeyboardChoice.h"
#include "vantordriver/device/ModelTable.h"
#include "vantordriver/shell/DemoFolders.h"
#include "vantordriver/shell/KeyboardPermissions.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/store/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kTextConnectDevice = 502;
constexpr const char* kMemoryExtension = ".memory";

// The emulated keyboards' memory from earlier runs goes; they start as from the
// factory.
void ForgetDemoMemory(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == kMemoryExtension)
            std::filesystem::remove(entry.path(), error);
}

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

int CliSession::StartDemo()
{
    KeepDemoApart(!m_options.dataFolder.empty());
    // The emulated keyboards remember what earlier commands sent them, as real ones do,
    // in the demo's own settings folder unless the caller named another.
    const std::string memoryFolder = Platform::SettingsKey::Folder() + "keyboards/";
    ::setenv(Platform::Hid::kDemoMemoryVariable, memoryFolder.c_str(), 0);
    if (m_options.demoReset)
        ForgetDemoMemory(std::getenv(Platform::Hid::kDemoMemoryVariable));
    if (!Platform::Hid::StartDemo(*m_options.demoTypes))
        return Fail(kUsage, "no emulated keyboards of device types '" + *m_options.demoTypes
                + "' (known: 101, 102, 103, 201, 206, 301)");
    return kOk;
}

std::vector<ModelEntry> CliSession::Models() const
{
    std::vector<std::string> ignored;
    std::vector<ModelEntry> models = BuildModelTable(&ignored);
    // A model line that does not parse is worth knowing about even when the command
    // goes on without it.
    for (const std::string& line : ignored)
        std::fprintf(stderr, "vantorctl: %s\n", line.c_str());
    if (m_options.demoTypes)
        for (ModelEntry& entry : DemoModelEntries(*m_options.demoTypes))
            models.push_back(std::move(entry));
    return models;
}

int CliSession::ChooseLanguage(bool keyboardPresent) const
{
    if (m_options.language)
        return m_options.language;
    if (keyboardPresent)
        return ProgramSettings::ChooseLanguage();
    // Without a keyboard nothing is stored, so the language is not written either.
    const int stored = ProgramSettings::ReadStoredLanguage();
    return stored ? stored : ProgramSettings::SystemLanguage();
}

int CliSession::Start(CliCommand::Needs needs)
{
    if (!m_options.traceFile.empty() && !Platform::Hid::ReportTrace::Instance().SetFile(m_options.traceFile))
        return Fail(kUsage, "--trace: cannot append to " + m_options.traceFile);
    if (!m_options.dataFolder.empty())
        SetDataFolder(m_options.dataFolder);
    if (m_options.demoTypes)
        if (const int status = StartDemo(); status != kOk)
            return status;

    std::vector<ModelEntry> models = Models();
    std::vector<AttachedKeyboard> keyboards = FindAttachedKeyboards(models);
    // A keyboard the user may not open would otherwise read as no keyboard at all.
    if (keyboards.empty())
        if (const auto denied = KeyboardPermissions::Check(models, Platform::ApplicationFolder()))
            return Fail(kFailed, denied->Message());
    if (!m_options.device.empty()) {
        std::vector<AttachedKeyboard> named;
        for (const AttachedKeyboard& keyboard : keyboards)
            if (NamesKeyboard(m_options.device, keyboard))
                named.push_back(keyboard);
        if (named.empty())
            return Fail(kFailed, "no attached keyboard is '" + m_options.device + "'"
                    + (keyboards.empty() ? std::string() : " (attached: " + ListKeyboards(keyboards) + ")"));
        if (named.size() > 1)
            return Fail(kUsage, "--device " + m_options.device + " names " + std::to_string(named.size())
                    + " keyboards; name one by its interface: " + ListKeyboards(named));
        keyboards = named;
    } else if (needs == CliCommand::Needs::OneKeyboard && keyboards.size() > 1) {
        return Fail(kUsage, std::to_string(keyboards.size()) + " keyboards are attached; choose one with --device: "
                + ListKeyboards(keyboards));
    }
    if (keyboards.size() == 1)
        models = ModelsOnlyFor(keyboards.front(), models);

    // Settings and stores are kept for a keyboard; a command run without one leaves the
    // account as it found it.
    if (!keyboards.empty() && !CreateStoreFolder())
        return Fail(kFailed, "cannot create the data folder " + DataFolder() + "db");
    SetUiLanguage(ChooseLanguage(!keyboards.empty()));
    m_controller = std::make_unique<VantorController>(m_devices, m_library, m_view, Platform::ApplicationFolder());
    if (const char* layoutFolder = std::getenv(kLayoutFolderVariable); layoutFolder && *layoutFolder)
        m_controller->UseLayoutFolder(layoutFolder);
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

bool CliSession::RequireLayout()
{
    const std::string& failure = m_controller->Layout().LoadFailure();
    if (failure.empty())
        return true;
    Fail(kFailed, failure);
    return false;
}
