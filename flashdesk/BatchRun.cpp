#include "flashdesk/BatchRun.h"

#include "flashdesk/BootLoaderProtocol.h"
#include "flashdesk/DemoBootLoaders.h"
#include "flashdesk/FlashStation.h"
#include "flashdesk/ImageChoice.h"
#include "flashdesk/HexImage.h"
#include "flashdesk/SingleTool.h"
#include "platform/core/KnownFolders.h"
#include "platform/core/Log.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SingleInstance.h"
#include "platform/hid/DevicePermissions.h"

#include <cstdio>
#include <mutex>

namespace Flashdesk {
namespace {

// Batch mode has no window: message boxes become lines on standard error.
void PrintMessageBoxes()
{
    Platform::SetMessageBoxPresenter(
        [](const std::string& title, const std::string& text) { std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str()); });
}

// The lines of a batch run; slots report from their own threads.
class BatchPrinter final : public StationObserver {
public:
    explicit BatchPrinter(Language language)
        : m_language(language)
    {
    }

    void SetStation(const FlashStation& station) { m_station = &station; }

    void SlotAssigned(size_t slot, bool identified, int remaining) override
    {
        std::string text = SlotArrivalLabel(static_cast<int>(slot) + 1, m_language);
        if (identified)
            text += "  " + TimesLeftLabel(remaining, m_language);
        Print(slot, m_station->Slot(slot).serialNumber, text);
    }
    void RunStarted(size_t slot, uint16_t serialNumber) override
    {
        {
            std::lock_guard lock(m_outputLock);
            m_runSerialNumbers.at(slot) = serialNumber;
        }
        Print(slot, serialNumber, kBurningText);
    }
    // A run's lines carry the number it writes, also when the slot has already moved
    // on to the next one.
    void SlotStatus(size_t slot, FlashStatus status) override
    {
        uint16_t serialNumber = 0;
        {
            std::lock_guard lock(m_outputLock);
            serialNumber = m_runSerialNumbers.at(slot);
        }
        Print(slot, serialNumber, StatusText(status, m_language));
    }

private:
    void Print(size_t slot, uint16_t serialNumber, std::string_view text)
    {
        std::lock_guard lock(m_outputLock);
        std::printf("slot %2zu  serial %04X  %.*s\n", slot + 1, serialNumber, static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }

    Language m_language;
    const FlashStation* m_station = nullptr;
    std::mutex m_outputLock;
    SlotSerialNumbers m_runSerialNumbers {};
};

// A boot loader or keyboard that is plugged in but may not be opened would read as
// none found; the line names the udev rule that grants access instead.
bool ReportInaccessibleDevices(const ImageToFlash& chosen)
{
    const std::vector<std::string> denied = Platform::Hid::FindInaccessibleInterfaces(
        { { kBootLoaderVendorId, kBootLoaderProductId }, { chosen.vendorId, chosen.productId } });
    if (denied.empty())
        return false;
    std::fprintf(stderr, "Flashdesk: %s\n",
        Platform::Hid::UdevRuleInstallIn(Platform::ApplicationFolder()).Advice(denied).c_str());
    return true;
}

} // namespace

int RunBatch(const FlashdeskOptions& options)
{
    PrintMessageBoxes();
    // The lines say what happens; warnings add the device's own error.
    Platform::SetLogThreshold(Platform::LogLevel::Warning);
    const Language language = options.language.value_or(SystemLanguage());

    // Two tools writing into the same boot loaders would ruin both runs.
    Platform::SingleInstance instance(kInstanceName);
    if (!instance.Acquire()) {
        Platform::ShowMessageBox(kAlreadyRunningTitle, kAlreadyRunning);
        return 1;
    }
    if (options.demoBootLoaders > 0 && !PlugDemoBootLoaders(options.demoBootLoaders))
        return 1;

    const std::optional<ImageToFlash> chosen = ChooseImage(options);
    if (!chosen)
        return 1;

    BatchPrinter printer(language);
    FlashStation station(chosen->image, { chosen->vendorId, chosen->productId, true, 0 }, printer);
    printer.SetStation(station);
    // The first scan sends keyboards in normal mode to their boot loaders; the second
    // finds those that have restarted.
    station.Scan();
    station.Scan();
    station.AssignSlots();
    const size_t started = station.StartAllIdle();
    if (started == 0 && ReportInaccessibleDevices(*chosen))
        return 1;
    if (started == 0) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(Text(SlotText::EmptySlot, language).size()),
            Text(SlotText::EmptySlot, language).data());
        return 1;
    }
    station.WaitForRuns();

    const RunCounters counters = station.Counters();
    const std::string_view successes = Text(SlotText::SuccessCount, language);
    const std::string_view failures = Text(SlotText::FailCount, language);
    std::printf("%.*s%d  %.*s%d\n", static_cast<int>(successes.size()), successes.data(), counters.successes,
        static_cast<int>(failures.size()), failures.data(), counters.failures);
    return counters.successes == static_cast<int>(started) ? 0 : 1;
}

int RunHexToBin(const FlashdeskOptions& options)
{
    PrintMessageBoxes();
    return ConvertHexToBin(options.hexInput, options.binOutput) == ConversionResult::Converted ? 0 : 1;
}

} // namespace Flashdesk
