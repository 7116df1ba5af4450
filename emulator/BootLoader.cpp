/*
 * Emulates the boot loader's flash programming over two HID feature-report collections. Command
 * reports go to OnCommand, which checks them and sets the cursors, counters and flags. Data
 * reports go to OnData, which writes one chunk at the write cursor. Feature fetches answer from
 * the read cursors. A single mutex guards the flash, the cursors and the fault settings, because
 * the host's threads drive the callbacks while tests read the chip and arm faults. An image write
 * needs an erase first, and a configuration write needs a configuration erase first.
 */
#include "emulator/BootLoader.h"

#include <algorithm>
#include <utility>

namespace Emulator {
namespace {

constexpr uint16_t kVendorUsagePage = 0xFF00;
constexpr uint8_t kCommandId = 0x05;
constexpr uint8_t kDataId = 0x06;
constexpr size_t kCommandLength = 6;
// One report id byte and one marker byte, then a 2048-byte chunk.
constexpr size_t kDataLength = 2050;
constexpr size_t kChunk = 2048;
constexpr size_t kAnswerBytes = 4;
constexpr uint8_t kChipId = 0x61;
// Start of the 256-byte page that a configuration erase clears. It holds the configuration block
// at 0xFF80 but not the identification at 0xFCF0.
constexpr size_t kConfigurationPage = 0xFF00;
constexpr size_t kConfigurationLength = 8;

// Command letters, carried in byte 1 of a command report. kDataFromHost and kAnswerMark sit in
// byte 1 of data reports and of fetched answers.
constexpr uint8_t kErase = 0x45;
constexpr uint8_t kRead = 0x52;
constexpr uint8_t kWrite = 0x57;
constexpr uint8_t kConfigurationErase = 0x65;
constexpr uint8_t kConfigurationData = 0x77;
constexpr uint8_t kFinish = 0x55;
constexpr uint8_t kStart = 0x5A;
constexpr uint8_t kDataFromHost = 0x77;
constexpr uint8_t kAnswerMark = 0x72;

// An empty span counts as filled.
bool FilledWith(std::span<const uint8_t> bytes, uint8_t value)
{
    return std::all_of(bytes.begin(), bytes.end(), [value](uint8_t b) { return b == value; });
}

// Only counters of the form 2^used - 1 count: 0x07 matches used = 3, so 5 programmings remain. Any
// other value, such as 0x05, leaves 0 and blocks every further erase.
int RemainingFor(uint8_t counter)
{
    for (int used = 0; used <= 8; ++used)
        if (counter == static_cast<uint8_t>((1u << used) - 1))
            return 8 - used;
    return 0;
}

} // namespace

BootLoader::BootLoader(Plugging plugging)
    : m_flash(kFlashSize, 0xFF)
    , m_device({ kVendorId, kProductId, 0x0100, "Vantor", "MCU boot loader" })
{
    // Every other byte starts at 0xFF, as on an erased chip.
    m_flash[kIdentificationAddress] = kChipId;
    m_flash[kIdentificationAddress + 1] = 0x20;
    m_flash[kIdentificationAddress + 2] = 0x10;
    m_flash[kIdentificationAddress + 3] = 0x00; // programming counter: none used yet
    // Only the first four of the block's eight bytes are set; the rest stay 0xFF.
    std::copy(kFactoryConfiguration.begin(), kFactoryConfiguration.end(), m_flash.begin() + kConfigurationAddress);

    Platform::Hid::VirtualInterface data;
    data.interfaceNumber = 0;
    data.collection = 1;
    data.usagePage = kVendorUsagePage;
    data.usage = 0x01;
    data.featureReportLength = kDataLength;
    data.onSetFeature = [this](std::span<const uint8_t> report) { return OnData(report); };
    // A fetch of any other report id gets no answer.
    data.onGetFeature = [this](uint8_t id) -> std::optional<std::vector<uint8_t>> {
        return id == kDataId ? FetchData() : std::nullopt;
    };
    m_dataInterface = m_device.AddInterface(std::move(data));

    Platform::Hid::VirtualInterface command;
    // Both collections share interface number 0, so the host sees one USB interface whose
    // collections are told apart by number.
    command.interfaceNumber = 0;
    command.collection = 2;
    command.usagePage = kVendorUsagePage;
    command.usage = 0x02;
    command.featureReportLength = kCommandLength;
    command.onSetFeature = [this](std::span<const uint8_t> report) { return OnCommand(report); };
    command.onGetFeature = [this](uint8_t id) -> std::optional<std::vector<uint8_t>> {
        return id == kCommandId ? FetchCommandAnswer() : std::nullopt;
    };
    m_commandInterface = m_device.AddInterface(std::move(command));

    // With Plugging::Later, the caller plugs the device itself through Device().
    if (plugging == Plugging::Now)
        m_device.Plug();
}

std::vector<uint8_t> BootLoader::Flash(size_t address, size_t length) const
{
    std::lock_guard lock(m_mutex);
    // Clamped to the flash, so a range running past 0x10000 returns only its part inside, and a
    // start at or beyond the end returns nothing.
    const size_t end = std::min(kFlashSize, address + length);
    return address < end ? std::vector<uint8_t>(m_flash.begin() + address, m_flash.begin() + end) : std::vector<uint8_t>();
}

std::array<uint8_t, 8> BootLoader::ConfigurationBlock() const
{
    std::lock_guard lock(m_mutex);
    std::array<uint8_t, 8> block;
    std::copy_n(m_flash.begin() + kConfigurationAddress, block.size(), block.begin());
    return block;
}

int BootLoader::RemainingProgrammings() const
{
    std::lock_guard lock(m_mutex);
    return RemainingFor(m_flash[kIdentificationAddress + 3]);
}

void BootLoader::SetProgrammingCounter(uint8_t counter)
{
    std::lock_guard lock(m_mutex);
    m_flash[kIdentificationAddress + 3] = counter;
}

int BootLoader::Erases() const
{
    std::lock_guard lock(m_mutex);
    return m_erases;
}

int BootLoader::ImageWriteCommands() const
{
    std::lock_guard lock(m_mutex);
    return m_imageWrites;
}

int BootLoader::ImageReadCommands() const
{
    std::lock_guard lock(m_mutex);
    return m_imageReads;
}

bool BootLoader::Started() const
{
    std::lock_guard lock(m_mutex);
    return m_started;
}

void BootLoader::RefuseErase()
{
    std::lock_guard lock(m_mutex);
    m_refuseErase = true;
}

void BootLoader::RefuseWriteCommands(int count)
{
    std::lock_guard lock(m_mutex);
    m_refusedWrites = count;
}

void BootLoader::CorruptReadBacks(int count, size_t address)
{
    std::lock_guard lock(m_mutex);
    m_corruptReads = count;
    m_corruptAddress = address;
}

void BootLoader::StopAnswering()
{
    std::lock_guard lock(m_mutex);
    m_silent = true;
}

void BootLoader::UnplugAfterDataReports(int count)
{
    std::lock_guard lock(m_mutex);
    m_dataReportsUntilUnplug = count;
}

void BootLoader::PauseHalfwayThroughWriting(std::function<void()> wait)
{
    std::lock_guard lock(m_mutex);
    m_halfwayPause = std::move(wait);
}

void BootLoader::OnStartFirmware(std::function<void()> action)
{
    std::lock_guard lock(m_mutex);
    m_onStart = std::move(action);
}

bool BootLoader::OnCommand(std::span<const uint8_t> report)
{
    if (report.size() < kCommandLength || report[0] != kCommandId)
        return false;
    const uint8_t letter = report[1];
    // Little-endian: bytes 0x00, 0xF0 give 0xF000.
    const size_t address = report[2] | report[3] << 8;
    const size_t length = report[4] | report[5] << 8;
    // The lock is taken only after parsing, which reads nothing but the report.
    std::unique_lock lock(m_mutex);

    switch (letter) {
    case kErase:
        // The whole report repeats the letter, over the data collection's length.
        if (report.size() != kDataLength || !FilledWith(report.subspan(1), kErase) || m_refuseErase
            || RemainingFor(m_flash[kIdentificationAddress + 3]) == 0)
            return false;
        // Only the image area below 0xF000 is cleared, so the identification and the configuration
        // block survive.
        std::fill(m_flash.begin(), m_flash.begin() + kImageAreaSize, 0xFF);
        // Shifts one more set bit in: 0x03 becomes 0x07, and RemainingFor drops from 6 to 5.
        m_flash[kIdentificationAddress + 3] = static_cast<uint8_t>(m_flash[kIdentificationAddress + 3] << 1 | 1);
        m_imageErased = true;
        // A write command accepted before the erase can no longer take data.
        m_writeTarget = WriteTarget::None;
        ++m_erases;
        return true;

    case kWrite:
        // The configuration write is the short 6-byte form with exactly this address and length.
        // It is refused until a configuration erase has happened.
        if (address == kConfigurationAddress && length == kConfigurationLength && report.size() == kCommandLength) {
            if (!m_configurationErased)
                return false;
            m_writeTarget = WriteTarget::Configuration;
            m_writeCursor = kConfigurationAddress;
            m_writeEnd = kConfigurationAddress + kConfigurationLength;
            return true;
        }
        // The image write command is sent over the long length.
        if (report.size() != kDataLength || !m_imageErased || address + length > kImageAreaSize || length % kChunk != 0)
            return false;
        // Counted before any refusal, so refused commands also show in ImageWriteCommands.
        ++m_imageWrites;
        if (m_refusedWrites > 0) {
            --m_refusedWrites;
            return false;
        }
        m_writeTarget = WriteTarget::Image;
        m_writeCursor = address;
        m_writeEnd = address + length;
        // For address 0 and length 0xF000 (30 chunks), halfway is 15 * 2048 = 0x7800, so the
        // sixteenth data report waits.
        m_writeHalfway = address + length / kChunk / 2 * kChunk;
        return true;

    case kRead:
        if (address + length > kFlashSize)
            return false;
        // Short reads answer on the command collection four bytes at a time, image
        // reads on the data collection a chunk at a time.
        m_answerCursor = m_readCursor = address;
        m_answerEnd = m_readEnd = address + length;
        // Only reads of at least one chunk count as image reads and use up a pending corrupted
        // read-back.
        if (length >= kChunk) {
            ++m_imageReads;
            m_corruptThisRead = m_corruptReads > 0;
            m_corruptReads -= m_corruptThisRead ? 1 : 0;
        }
        return true;

    case kConfigurationErase:
        // Byte 2 of the report must be 0xFF for the erase to be accepted.
        if (report.size() != kCommandLength || report[2] != 0xFF)
            return false;
        std::fill(m_flash.begin() + kConfigurationPage, m_flash.end(), 0xFF);
        m_configurationErased = true;
        return true;

    case kConfigurationData:
        if (report.size() != kCommandLength || m_writeTarget != WriteTarget::Configuration)
            return false;
        // Report bytes 2 to 5 land at the cursor, so two such reports fill the 8-byte block.
        std::copy_n(report.begin() + 2, kAnswerBytes, m_flash.begin() + m_writeCursor);
        m_writeCursor += kAnswerBytes;
        if (m_writeCursor >= m_writeEnd) {
            m_writeTarget = WriteTarget::None;
            // Another configuration write needs a fresh configuration erase.
            m_configurationErased = false;
        }
        return true;

    case kFinish:
        // Only the form is checked; nothing on the chip changes.
        return report.size() == kDataLength && FilledWith(report.subspan(1), kFinish);

    case kStart: {
        // Every byte after the letter must be zero.
        if (!FilledWith(report.subspan(2), 0))
            return false;
        m_started = true;
        std::function<void()> start = m_onStart;
        // The lock is released before the action runs, so the action can call this object's
        // locking getters without deadlocking on the non-recursive mutex.
        lock.unlock();
        if (start)
            start();
        else
            m_device.Unplug();
        return true;
    }

    default:
        return false;
    }
}

bool BootLoader::OnData(std::span<const uint8_t> report)
{
    // The pause runs before the lock is taken, so tests can read the flash while a data report is
    // held.
    PauseIfHalfway();
    std::lock_guard lock(m_mutex);
    // A count of 3 lets two reports through; the third unplugs the device and is rejected
    // unwritten.
    if (m_dataReportsUntilUnplug > 0 && --m_dataReportsUntilUnplug == 0) {
        m_device.Unplug();
        return false;
    }
    if (report.size() != kDataLength || report[0] != kDataId || report[1] != kDataFromHost
        || m_writeTarget != WriteTarget::Image || m_writeCursor >= m_writeEnd)
        return false;
    // The chunk follows the id and marker bytes. Reports arriving after the cursor reaches the end
    // are rejected.
    std::copy_n(report.begin() + 2, kChunk, m_flash.begin() + m_writeCursor);
    m_writeCursor += kChunk;
    return true;
}

// The wait runs outside the lock, so that tests can look at the chip meanwhile.
void BootLoader::PauseIfHalfway()
{
    std::function<void()> wait;
    {
        std::lock_guard lock(m_mutex);
        // The pause fires only when the next chunk would land exactly at the halfway offset. The
        // exchange clears it, so it fires once.
        if (!m_halfwayPause || m_writeTarget != WriteTarget::Image || m_writeCursor != m_writeHalfway)
            return;
        wait = std::exchange(m_halfwayPause, nullptr);
    }
    wait();
}

std::optional<std::vector<uint8_t>> BootLoader::FetchCommandAnswer()
{
    std::lock_guard lock(m_mutex);
    // Answers need a pending short read and four bytes inside the flash; each answer advances the
    // cursor by four.
    if (m_silent || m_answerCursor >= m_answerEnd || m_answerCursor + kAnswerBytes > kFlashSize)
        return std::nullopt;
    // Each answer is the report id, the answer mark, then four flash bytes.
    std::vector<uint8_t> answer { kCommandId, kAnswerMark };
    answer.insert(answer.end(), m_flash.begin() + m_answerCursor, m_flash.begin() + m_answerCursor + kAnswerBytes);
    m_answerCursor += kAnswerBytes;
    return answer;
}

std::optional<std::vector<uint8_t>> BootLoader::FetchData()
{
    std::lock_guard lock(m_mutex);
    // Only whole chunks inside the read range are served; a tail shorter than a chunk is never
    // fetched.
    if (m_silent || m_readCursor + kChunk > m_readEnd)
        return std::nullopt;
    std::vector<uint8_t> answer { kDataId, kAnswerMark };
    answer.insert(answer.end(), m_flash.begin() + m_readCursor, m_flash.begin() + m_readCursor + kChunk);
    if (m_corruptThisRead && m_corruptAddress >= m_readCursor && m_corruptAddress < m_readCursor + kChunk) {
        // The offset skips the two header bytes. The flag is cleared, so only one byte of one
        // chunk per read is changed.
        answer[2 + m_corruptAddress - m_readCursor] ^= 0x5A;
        m_corruptThisRead = false;
    }
    m_readCursor += kChunk;
    return answer;
}

} // namespace Emulator
