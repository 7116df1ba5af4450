/*
 * Flashes one boot loader from start to finish on the calling thread. FlashRun opens the slot's
 * data and command interfaces and erases the chip. It then writes the image in 2048-byte chunks
 * and reads it back for comparison. Next it rewrites the configuration block with the sensor
 * orientation and serial number, and finally starts the new firmware. Before most steps it asks
 * the observer whether to go on, and it reports every stage and failure through it; a failure is
 * logged with the device's last error.
 */
#include "flashdesk/FlashSlot.h"

#include "flashdesk/BootLoaderProtocol.h"
#include "flashdesk/HexImage.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/hid/HidDevice.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace Flashdesk {
namespace {

using Platform::Hid::HidDevice;
using Platform::Hid::HidStatus;

// Write and read-back are repeated whole up to these counts, with no pause in between.
constexpr int kWriteAttempts = 5;
constexpr int kVerifyAttempts = 10;
// The boot loader's own timing: it is busy for this long after each of these steps.
constexpr uint32_t kEraseWaitMs = 2000;
constexpr uint32_t kVerifiedWaitMs = 100;
constexpr uint32_t kConfigurationEraseWaitMs = 200;
constexpr uint32_t kConfigurationWriteWaitMs = 100;

class FlashRun {
public:
    // The image size is rounded up to whole chunks: a 5000-byte image pads to 3 × 2048 = 6144
    // bytes, which is what the write and read commands announce. The references must outlive the
    // run.
    FlashRun(const FlashTarget& target, std::span<const uint8_t> image, const Personalisation& personal,
        FlashRunObserver& observer)
        : m_target(target)
        , m_image(image)
        , m_personal(personal)
        , m_observer(observer)
        , m_paddedSize((image.size() + kChunkSize - 1) / kChunkSize * kChunkSize)
    {
    }

    FlashResult Run()
    {
        if (!m_observer.StillRunning())
            return Stop();
        m_observer.ShowStatus(FlashStatus::Opening);
        // The data interface must carry a report id, a command byte and a whole chunk: at least
        // 2050 bytes.
        if (m_data.Open(m_target.dataPath) != HidStatus::Ok || m_command.Open(m_target.commandPath) != HidStatus::Ok
            || m_data.Info().featureReportLength < 2 + kChunkSize)
            return Fail(FlashStatus::OpenFailed, "open");

        if (!m_observer.StillRunning())
            return Stop();
        m_observer.ShowStatus(FlashStatus::Opened);
        // Every long report takes the data interface's length, including the filled commands and
        // the start command sent on the command interface.
        m_longLength = m_data.Info().featureReportLength;
        if (m_image.empty() || m_image.size() > kMaxImageSize)
            return Fail(FlashStatus::WriteFailed, "image size");

        if (!m_observer.StillRunning())
            return Stop();
        // Only an identified chip is held to its count; an unidentified one is tried regardless.
        if (m_target.identified && m_target.remaining == 0)
            return Fail(FlashStatus::CountExhausted, "programming count");

        if (!m_observer.StillRunning())
            return Stop();
        // The erase command is sent before the status shows, and the boot loader is given its full
        // busy time before any write.
        if (!SendFilled(kEraseFill))
            return Fail(FlashStatus::EraseFailed, "erase");
        m_observer.ShowStatus(FlashStatus::Erasing);
        Platform::WaitAtLeastMs(kEraseWaitMs);

        if (const Attempts written = Try(kWriteAttempts, &FlashRun::WriteImage); written != Attempts::Passed)
            return written == Attempts::Stopped ? Stop() : Fail(FlashStatus::WriteFailed, "write");
        if (const Attempts verified = Try(kVerifyAttempts, &FlashRun::VerifyImage); verified != Attempts::Passed)
            return verified == Attempts::Stopped ? Stop() : Fail(FlashStatus::VerifyFailed, "read-back");
        Platform::WaitAtLeastMs(kVerifiedWaitMs);

        if (!m_observer.StillRunning())
            return Stop();
        if (!Personalise())
            return Fail(FlashStatus::BurnFailed, "configuration block");

        if (!m_observer.StillRunning())
            return Stop();
        if (!SendFilled(kFinishFill))
            return Fail(FlashStatus::BurnFailed, "finish");
        // The boot loader restarts into the new firmware on this command and may be
        // gone before it answers.
        std::vector<uint8_t> start(m_longLength, 0);
        start[0] = kCommandReportId;
        start[1] = kStartFirmware;
        // The send's outcome is ignored for that reason; the run counts as a success once the
        // finish command went through.
        m_command.SendFeature(start);
        return FlashResult::Success;
    }

private:
    enum class Attempts { Passed, Failed, Stopped };

    // The only steps that are tried again; the run may be stopped between attempts.
    Attempts Try(int attempts, bool (FlashRun::*step)())
    {
        // The observer is asked before each attempt, so a stop takes effect only after the attempt
        // under way.
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (!m_observer.StillRunning())
                return Attempts::Stopped;
            if ((this->*step)())
                return Attempts::Passed;
        }
        return Attempts::Failed;
    }

    FlashResult Stop()
    {
        m_observer.ShowStatus(FlashStatus::Stopped);
        return FlashResult::Stopped;
    }

    FlashResult Fail(FlashStatus status, const char* step)
    {
        // The command interface's error is preferred; the data interface's is used only when the
        // command side has none.
        const std::string& error = m_command.LastError().empty() ? m_data.LastError() : m_command.LastError();
        Platform::Log(Platform::LogLevel::Warning, "flashdesk", "%s: %s failed%s%s", m_target.dataPath.c_str(), step,
            error.empty() ? "" : ": ", error.c_str());
        m_observer.ShowStatus(status);
        return FlashResult::Failed;
    }

    bool SendCommand(std::initializer_list<uint8_t> bytes, size_t length = kCommandReportLength)
    {
        // Bytes beyond those given are zero; a short length never cuts the given bytes.
        std::vector<uint8_t> report(std::max(length, bytes.size()), 0);
        std::copy(bytes.begin(), bytes.end(), report.begin());
        return m_command.SendFeature(report).IsOk();
    }

    // A command made of its letter repeated over the long report.
    bool SendFilled(uint8_t fill)
    {
        std::vector<uint8_t> report(m_longLength, fill);
        report[0] = kCommandReportId;
        return m_command.SendFeature(report).IsOk();
    }

    bool SendImageCommand(uint8_t letter, size_t length)
    {
        // Address zero, then the padded size low byte first: 6144 bytes gives 0x00, 0x18.
        return SendCommand({ kCommandReportId, letter, 0x00, 0x00, static_cast<uint8_t>(m_paddedSize & 0xFF),
                               static_cast<uint8_t>(m_paddedSize >> 8) },
            length);
    }

    // Chunk 0 goes out first with its first byte zeroed and, after the rest, once more
    // whole: an interrupted write never leaves a first byte that looks like firmware.
    bool SendChunk(size_t index, bool wholeFirstByte)
    {
        std::vector<uint8_t> report(m_longLength, 0);
        report[0] = kDataReportId;
        report[1] = kConfigurationData;
        const size_t offset = index * kChunkSize;
        // The last chunk may run past the image: for a 5000-byte image, chunk 2 copies 904 bytes
        // and the rest stays zero. The inner min keeps the subtraction from wrapping.
        const size_t count = std::min(kChunkSize, m_image.size() - std::min(offset, m_image.size()));
        std::memcpy(report.data() + 2, m_image.data() + offset, count);
        if (index == 0 && !wholeFirstByte)
            report[2] = 0;
        return m_data.SendFeature(report).IsOk();
    }

    // Progress is in percent of the padded size: with three chunks it reports 33, 66, 100.
    void ShowChunkProgress(size_t index) { m_observer.ShowProgress(static_cast<int>((index + 1) * kChunkSize * 100 / m_paddedSize)); }

    bool WriteImage()
    {
        if (!SendImageCommand(kWriteCommand, m_longLength))
            return false;
        const size_t chunks = m_paddedSize / kChunkSize;
        for (size_t i = 0; i < chunks; ++i) {
            if (!SendChunk(i, false))
                return false;
            ShowChunkProgress(i);
        }
        // A failure at any point fails the whole attempt, and the next attempt starts again from
        // the first write command.
        return SendImageCommand(kWriteCommand, m_longLength) && SendChunk(0, true);
    }

    bool VerifyImage()
    {
        if (!SendImageCommand(kReadCommand, kCommandReportLength))
            return false;
        const size_t chunks = m_paddedSize / kChunkSize;
        std::vector<uint8_t> report(m_longLength);
        for (size_t i = 0; i < chunks; ++i) {
            std::fill(report.begin(), report.end(), 0);
            report[0] = kDataReportId;
            report[1] = kFetchAnswer;
            const Platform::Hid::HidResult fetched = m_data.GetFeature(report);
            const size_t offset = i * kChunkSize;
            // Padding bytes past the image are not compared; offset never reaches the image's end,
            // because every chunk before the last is full.
            const size_t count = std::min(kChunkSize, m_image.size() - offset);
            if (!fetched.IsOk() || fetched.length < 2 + count
                || std::memcmp(report.data() + 2, m_image.data() + offset, count) != 0)
                return false;
            ShowChunkProgress(i);
        }
        return true;
    }

    bool FetchAnswer(std::array<uint8_t, kCommandReportLength>& answer)
    {
        answer = { kCommandReportId, kFetchAnswer };
        const Platform::Hid::HidResult fetched = m_command.GetFeature(answer);
        // Exactly six bytes count as an answer; the four data bytes sit in bytes 2-5.
        return fetched.IsOk() && fetched.length == answer.size();
    }

    // The block's first four bytes belong to the chip and are kept; the rest carries
    // the sensor orientation and the serial number. The page is erased only once its
    // old content is known, or those four bytes would be lost.
    bool Personalise()
    {
        constexpr uint8_t kAddressLow = kConfigurationAddress & 0xFF;
        constexpr uint8_t kAddressHigh = kConfigurationAddress >> 8;
        std::array<uint8_t, kCommandReportLength> kept {};
        std::array<uint8_t, kCommandReportLength> second {};
        // The eight bytes are fetched as two four-byte answers; only the first answer is written
        // back after the erase.
        if (!SendCommand({ kCommandReportId, kReadCommand, kAddressLow, kAddressHigh, kConfigurationLength, 0 })
            || !FetchAnswer(kept) || !FetchAnswer(second))
            return false;
        if (!SendCommand({ kCommandReportId, kConfigurationErase, kConfigurationPage, 0, 0, 0 }))
            return false;
        Platform::WaitAtLeastMs(kConfigurationEraseWaitMs);
        if (!SendCommand({ kCommandReportId, kWriteCommand, kAddressLow, kAddressHigh, kConfigurationLength, 0 })
            || !SendCommand({ kCommandReportId, kConfigurationData, kept[2], kept[3], kept[4], kept[5] }))
            return false;
        Platform::WaitAtLeastMs(kConfigurationWriteWaitMs);
        // Orientation 0 and serial number 0x1234 write 01 00 12 34: orientation plus one, a zero,
        // then the serial number high byte first.
        return SendCommand({ kCommandReportId, kConfigurationData, static_cast<uint8_t>(m_personal.orientation + 1), 0,
            static_cast<uint8_t>(m_personal.serialNumber >> 8), static_cast<uint8_t>(m_personal.serialNumber & 0xFF) });
    }

    const FlashTarget& m_target;
    std::span<const uint8_t> m_image;
    const Personalisation& m_personal;
    FlashRunObserver& m_observer;
    const size_t m_paddedSize;
    size_t m_longLength = kDataReportLength;
    HidDevice m_data;
    HidDevice m_command;
};

} // namespace

FlashResult FlashSlot(const FlashTarget& target, std::span<const uint8_t> image, const Personalisation& personal,
    FlashRunObserver& observer)
{
    // The run lives for this call only; its references to target, image and personalisation need
    // not outlive it.
    return FlashRun(target, image, personal, observer).Run();
}

} // namespace Flashdesk
