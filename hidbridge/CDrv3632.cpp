/*
 * Drives keyboards whose vendor interface has input and output reports that are both
 * Packet3632::kSize long. OpenHandle finds the interface, reads the online byte and, when a
 * password is set, compares it; only then does AdoptHandle keep the handle. Every Set method goes
 * through AccessData, which splits the table into Packet3632 pieces and waits for each piece's
 * echo of the command. Every Get method goes through SendCMD_3632, which sends one empty request
 * and feeds the replies to a ReplyStream3632 until it reports the last one. Both talk to the
 * device only through SendData_3632 and GetData_3632.
 */
#include "hidbridge/CDrv3632.h"

#include "hidbridge/DebugLog.h"
#include "hidbridge/ReplyStream3632.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <array>

namespace {

using Platform::Hid::HidDevice;
using Platform::Hid::HidStatus;

// The interface search accepts only this vendor usage page and usage.
constexpr uint16_t kUsagePage = 0xFF02;
constexpr uint16_t kUsage = 0x02;

// Write command numbers. A read sends the same number with ReadFlag (0x40) set, so GetMatrix sends
// 0x41. Bit 7 (NoAcknowledgement) makes AccessData send without waiting for a reply, which is why
// MusicWrite, 0x88, is never acknowledged.
enum Command : uint8_t {
    MatrixWrite = 0x01,
    GameWrite = 0x02,
    MacroWrite = 0x03,
    ConfigWrite = 0x04,
    PasswordRead = 0x05,
    OnlineRead = 0x07,
    RgbTableWrite = 0x09,
    MusicWrite = 0x88,
    ReadFlag = 0x40,
    NoAcknowledgement = 0x80,
};

// Least pauses before each written piece, in milliseconds: 15 for tables, 10 for music frames.
constexpr uint32_t kTableSpacingMs = 15;
constexpr uint32_t kMusicSpacingMs = 10;
constexpr uint32_t kReadTimeoutMs = 1000;
constexpr uint32_t kPauseAfterMacroChunkMs = 100;
// Largest data span AccessData accepts in one call; WriteMacroData splits bigger areas itself.
constexpr size_t kMaxTransfer = 512;
// Retry budgets: up to 5 resends of a piece on time-out, 3 counted failures per piece, 5
// re-requests of a read, and 20 failed reads per read transfer.
constexpr int kMaxPieceResends = 5;
constexpr int kMaxCountedAttempts = 3;
constexpr int kMaxRequestResends = 5;
constexpr int kMaxReadFailures = 20;

// GetData_3632 results; AccessData and SendCMD_3632 branch on these values.
enum ReadResult : int {
    Received = 0,
    OtherFailure = -1,
    TimedOut = -2,
    Unplugged = -3,
};

DebugLog& Log() { return DebugLog::Instance(); }

} // namespace

// The qualified call runs this class's ClearHandle, which closes the handle before the base
// destructor runs.
CDrv3632::~CDrv3632() { CDrv3632::ClearHandle(); }

void CDrv3632::ClearHandle()
{
    Log().Line("CDrv3632::ClearHandle");
    CHidDev::ClearHandle();
}

// Returns 1 with the handle kept, 0 when nothing matches or a check fails, and -1 when the
// keyboard answers that it is offline. On 0 or -1 the found handle goes out of scope with the
// local unique_ptr and is never adopted.
int CDrv3632::OpenHandle()
{
    const std::string pattern = SearchPattern();
    Log().Line("CDrv3632: looking for %s", pattern.c_str());
    // Only interfaces whose input and output reports are both Packet3632::kSize long pass; the
    // feature length is ignored.
    auto handle = FindHidDevice(kUsagePage, kUsage, pattern,
        [](uint32_t input, uint32_t output, uint32_t) { return input == Packet3632::kSize && output == Packet3632::kSize; });
    Log().Line("hDev=0x%x", LogAddress(handle.get()));
    if (!handle)
        return 0;

    // The online byte is read through the new handle before adoption, so a failure here leaves
    // m_hDev as it was.
    const int online = ReadOnlineByte(*handle);
    if (online == 0) {
        Log().Line("GetOnline_3632: dev is offline, hDev=%x", LogAddress(handle.get()));
        return -1;
    }
    // Any other value, including -1 from a failed read, counts as not found rather than offline.
    if (online != 1) {
        Log().Line("GetOnline_3632 err, hDev=%x", LogAddress(handle.get()));
        return 0;
    }
    if (!CheckPassword(*handle))
        return 0;
    AdoptHandle(std::move(handle));
    return 1;
}

// Passes when no password is configured, or when the keyboard's six bytes equal m_nPsd.
bool CDrv3632::CheckPassword(HidDevice& handle)
{
    Log().Line("m_nPsd=%x", static_cast<unsigned>(m_nPsd[0] | m_nPsd[1] << 8 | m_nPsd[2] << 16 | m_nPsd[3] << 24));
    // Only the first four bytes decide whether a password is set. With those zero the check is
    // skipped even if bytes 4 and 5 are not, but once a password is set, all six bytes must match.
    if (std::all_of(m_nPsd.begin(), m_nPsd.begin() + 4, [](uint8_t b) { return b == 0; }))
        return true;
    std::array<uint8_t, 6> devicePassword {};
    // The read transfer uses sub-index 0 and writes the reply into the six-byte array.
    if (!SendCMD_3632(&handle, PasswordRead, 0, devicePassword)) {
        Log().Line("Get Psd Failed");
        return false;
    }
    if (devicePassword != m_nPsd) {
        Log().Line("Psd unmatch: nPsd=%x,%x,%x,%x,%x,%x, nDevPsd=%x,%x,%x,%x,%x,%x", m_nPsd[0], m_nPsd[1], m_nPsd[2],
            m_nPsd[3], m_nPsd[4], m_nPsd[5], devicePassword[0], devicePassword[1], devicePassword[2],
            devicePassword[3], devicePassword[4], devicePassword[5]);
        return false;
    }
    return true;
}

int CDrv3632::ReadOnlineByte(HidDevice& handle)
{
    uint8_t online = 0;
    // A failed read gives -1, which differs from the 0 and 1 the keyboard itself sends.
    return SendCMD_3632(&handle, OnlineRead, 0, std::span(&online, 1)) ? online : -1;
}

// Without a kept handle the answer is -1, the same as a failed read.
int CDrv3632::GetOnline() { return m_hDev ? ReadOnlineByte(*m_hDev) : -1; }

// On multi-board keyboards the profile takes bits 2-3 and the layer bits 0-1: profile 2, layer 1
// gives (2 << 2) | 1 = 9. Otherwise the layer is passed unmasked.
int CDrv3632::MatrixSubIndex(int profile, int layer) const
{
    // Four profiles of four layers share the sixteen sub-index values.
    return multiBoard ? (((profile & 3) << 2) | (layer & 3)) : layer;
}

int CDrv3632::SetMatrix(int profile, int layer, std::span<const uint8_t> matrix)
{
    Log().Line("CDrv3632::SetMatrix nProIndex=%d, nLayer=%d", profile, layer);
    return AccessData(MatrixWrite, MatrixSubIndex(profile, layer), matrix, Resend::OnTimeout, kTableSpacingMs);
}

int CDrv3632::GetMatrix(int profile, int layer, std::span<uint8_t> matrix)
{
    Log().Line("CDrv3632::GetMatrix nProIndex=%d, nLayer=%d", profile, layer);
    return SendCMD_3632(m_hDev.get(), ReadFlag | MatrixWrite, MatrixSubIndex(profile, layer), matrix);
}

// Returns 1 when every chunk was acknowledged, or 0 at the first failing chunk; chunks already
// sent stay written.
int CDrv3632::WriteMacroData(std::span<const uint8_t> area)
{
    if (area.empty()) // the transfer logs the bad length
        return AccessData(MacroWrite, 0, area, Resend::OnTimeout, kTableSpacingMs);
    // One transfer carries at most 512 bytes, so the area goes in numbered chunks.
    for (size_t offset = 0, chunk = 0; offset < area.size(); offset += kMaxTransfer, ++chunk) {
        // The chunk number goes out as the sub-index: a 1200-byte area becomes chunks 0 and 1 of
        // 512 bytes and chunk 2 of 176.
        const auto piece = area.subspan(offset, std::min(kMaxTransfer, area.size() - offset));
        if (!AccessData(MacroWrite, static_cast<int>(chunk), piece, Resend::OnTimeout, kTableSpacingMs))
            return 0;
        // The pause follows every chunk, the last one included, before the function returns.
        Platform::WaitAtLeastMs(kPauseAfterMacroChunkMs);
        Log().Line("WriteMacroData %d", static_cast<int>(chunk));
    }
    return 1;
}

// The macro, config, game and RGB reads each request the whole span in one SendCMD_3632 call; only
// writes are bounded by kMaxTransfer.
int CDrv3632::ReadMacroData(std::span<uint8_t> area) { return SendCMD_3632(m_hDev.get(), ReadFlag | MacroWrite, 0, area); }

int CDrv3632::SetCfgTable(std::span<const uint8_t> table)
{
    return AccessData(ConfigWrite, 0, table, Resend::OnTimeout, kTableSpacingMs);
}

int CDrv3632::GetCfgTable(std::span<uint8_t> table) { return SendCMD_3632(m_hDev.get(), ReadFlag | ConfigWrite, 0, table); }

int CDrv3632::SetGame(int slot, std::span<const uint8_t> table)
{
    return AccessData(GameWrite, slot, table, Resend::OnTimeout, kTableSpacingMs);
}

int CDrv3632::GetGame(int slot, std::span<uint8_t> table) { return SendCMD_3632(m_hDev.get(), ReadFlag | GameWrite, slot, table); }

int CDrv3632::SetLedRgbTab(std::span<const uint8_t> table)
{
    return AccessData(RgbTableWrite, 0, table, Resend::OnTimeout, kTableSpacingMs);
}

int CDrv3632::GetLedRgbTab(std::span<uint8_t> table)
{
    return SendCMD_3632(m_hDev.get(), ReadFlag | RgbTableWrite, 0, table);
}

// Music frames are never resent on time-out, and because MusicWrite has bit 7 set, no reply is
// awaited at all.
int CDrv3632::SendMusic(std::span<const uint8_t> frame, int subIndex)
{
    return AccessData(MusicWrite, subIndex, frame, Resend::Never, kMusicSpacingMs);
}

// Returns 0 on success. A write to an unplugged keyboard gives kErrorDeviceNotConnected, and every
// other failure gives kErrorGenFailure.
int32_t CDrv3632::SendData_3632(HidDevice& handle, const Packet3632::Packet& packet)
{
    // The write blocks until the keyboard took the report or the kernel's own USB
    // time-out ended it; there is no pending write to give up on and send again.
    const auto result = handle.Write(packet);
    if (result.IsOk())
        return 0;
    const int32_t error = result.status == HidStatus::NotConnected ? kErrorDeviceNotConnected : kErrorGenFailure;
    Log().Line("SendData_3632 Err=0x%x", static_cast<unsigned>(error));
    return error;
}

int CDrv3632::GetData_3632(HidDevice& handle, Packet3632::Packet& packet)
{
    // A short report leaves zeros behind it rather than the previous reply's bytes.
    packet.fill(0);
    // Byte 0 carries the report id that the read asks for.
    packet[0] = Packet3632::kReportId;
    // Waits up to kReadTimeoutMs, one second, for one input report.
    const auto result = handle.Read(packet, kReadTimeoutMs);
    switch (result.status) {
    case HidStatus::Ok:
        return Received;
    case HidStatus::NothingRead:
        return TimedOut;
    case HidStatus::NotConnected:
        Log().Line("GetData_3632 Err, dev is plugout, hDev=%x", LogAddress(&handle));
        return Unplugged;
    // Failed, like any unlisted status, falls out of the switch into the common log line and
    // OtherFailure.
    case HidStatus::Failed:
        break;
    }
    Log().Line("GetData_3632 Err=0x%x, hDev=%x", static_cast<unsigned>(kErrorGenFailure), LogAddress(&handle));
    return OtherFailure;
}

// Writes data as consecutive pieces of at most Packet3632::kMaxPayload bytes, each built with the
// piece count, its index and subIndex. Returns 1 only when every piece was sent and, unless bit 7
// of command is set, answered. A reply whose command byte (bit 7 masked off) differs from command
// counts against kMaxCountedAttempts without a resend, as does a time-out after the resends are
// spent. A read error or unplugging aborts at once.
int CDrv3632::AccessData(uint8_t command, int subIndex, std::span<const uint8_t> data, Resend resend, uint32_t spacingMs)
{
    // An empty span or one over 512 bytes is refused before anything is sent.
    if (!m_hDev || data.empty() || data.size() > kMaxTransfer) {
        Log().Line("CDrv3632::AccessData param err, m_hDev=%x, nBytesToWrite=%d", LogAddress(m_hDev.get()),
            static_cast<int>(data.size()));
        return 0;
    }
    // Ceiling division, so the last piece carries the remainder: with 14-byte pieces, 30 bytes
    // make 3 pieces of 14, 14 and 2.
    const size_t packages = (data.size() + Packet3632::kMaxPayload - 1) / Packet3632::kMaxPayload;
    for (size_t index = 0; index < packages; ++index) {
        const size_t offset = index * Packet3632::kMaxPayload;
        const auto piece = data.subspan(offset, std::min(Packet3632::kMaxPayload, data.size() - offset));
        const auto packet = Packet3632::Build(
            command, static_cast<uint8_t>(packages), static_cast<uint8_t>(index), subIndex, piece);
        int resends = 0;
        int attempts = 0;
        bool acknowledged = false;
        bool send = true;
        while (!acknowledged) {
            if (send) {
                // The spacing is slept before every send, resends included.
                Platform::WaitAtLeastMs(spacingMs);
                Log().Dump("AccessData: ", std::span(packet).first(5), 10);
                // A failed write ends the whole transfer; write failures are not retried here.
                if (const int32_t error = SendData_3632(*m_hDev, packet)) {
                    Log().Line("!! CDrv3632::AccessData: send package %d err=0x%x", static_cast<int>(index),
                        static_cast<unsigned>(error));
                    return 0;
                }
                send = false;
                // For bit-7 commands this leaves the wait loop right after the send and moves on
                // to the next piece.
                if (command & NoAcknowledgement)
                    break;
            }
            Packet3632::Packet reply {};
            const int result = GetData_3632(*m_hDev, reply);
            if (result == Received && (reply[Packet3632::Command] & 0x7F) == command) {
                acknowledged = true;
            } else if (result == Received) {
                Log().Line("!! CDrv3632::AccessData: cmd check err, cmd=0x%x, Buffer[1]=%x", command,
                    reply[Packet3632::Command]);
                // A reply that is not this piece's echo triggers no resend; the loop reads again
                // and waits for the right one.
                ++attempts;
            } else if (result == TimedOut && resend == Resend::OnTimeout && resends < kMaxPieceResends) {
                ++resends;
                send = true;
            } else if (result == TimedOut) {
                Log().Line("!! CDrv3632::AccessData: timeout for nCmdID=0x%x, package index=%d", command,
                    static_cast<int>(index));
                ++attempts;
            } else {
                Log().Line("!! CDrv3632::AccessData: read err, cmd=0x%x, nRet=%d, package index=%d", command, result,
                    static_cast<int>(index));
                return 0;
            }
            // Three counted failures on one piece end the transfer, so a piece can take up to 5
            // resends plus 3 counted failures.
            if (attempts >= kMaxCountedAttempts)
                return 0;
        }
    }
    return 1;
}

// Reads into destination through any handle, kept or not. One request with no payload goes out,
// and the replies are handed to ReplyStream3632, whose Step decides what happens next. A damaged
// reply or a time-out sends the request again, and both draw on one budget of kMaxRequestResends.
// Returns 1 only when the stream reports its last package.
int CDrv3632::SendCMD_3632(HidDevice* handle, uint8_t command, int subIndex, std::span<uint8_t> destination)
{
    if (!handle || !handle->IsOpen() || destination.data() == nullptr)
        return 0;
    // The request is a single package, index 0, that carries only command and subIndex.
    const auto request = Packet3632::Build(command, 1, 0, subIndex, {});
    ReplyStream3632 stream(command, destination);
    int resends = 0;
    int readFailures = 0;
    auto logReadError = [&] {
        const auto& last = stream.LastReply();
        Log().Line("!! SendCMD_3632: read err, hDev=%x, cmd=0x%x, nPackages=%d, inx=%d, nCopys=%d", LogAddress(handle),
            command, last[Packet3632::Packages], last[Packet3632::Index],
            static_cast<int>(Packet3632::AnnouncedLength(last)));
    };
    for (;;) {
        if (const int32_t error = SendData_3632(*handle, request)) {
            Log().Line("!! SendCMD_3632: send err=0x%x, cmd=0x%x", static_cast<unsigned>(error), command);
            return 0;
        }
        // The stream is restarted after every request, resends included.
        stream.Restart();
        for (bool collecting = true; collecting;) {
            Packet3632::Packet reply {};
            switch (GetData_3632(*handle, reply)) {
            case Received: {
                ReplyStream3632::Step step = stream.Take(reply);
                if (step == ReplyStream3632::Step::Damaged && resends < kMaxRequestResends) {
                    Log().Line("SendCMD_3632 CRC check err for cmd=0x%x, redo it", command);
                    ++resends;
                    collecting = false;
                    break;
                }
                // Once resends are spent, a damaged reply is passed to CountForeign instead of
                // ending the read.
                if (step == ReplyStream3632::Step::Damaged)
                    step = stream.CountForeign();
                if (step == ReplyStream3632::Step::Last)
                    return 1;
                if (step == ReplyStream3632::Step::TooManyForeign)
                    return 0;
                if (step == ReplyStream3632::Step::TooManyPackages) {
                    Log().Line("!! SendCMD_3632: no last package, hDev=%x, cmd=0x%x", LogAddress(handle), command);
                    return 0;
                }
                // Any other step means more replies are expected, so the inner loop reads on.
                break;
            }
            case TimedOut:
                if (resends < kMaxRequestResends) {
                    ++resends;
                    collecting = false;
                    break;
                }
                {
                    const auto& last = stream.LastReply();
                    Log().Line("!! SendCMD_3632: timeout, hDev=%x, cmd=0x%x, nPackages=%d, inx=%d, nCopys=%d",
                        LogAddress(handle), command, last[Packet3632::Packages], last[Packet3632::Index],
                        static_cast<int>(Packet3632::AnnouncedLength(last)));
                }
                return 0;
            // Unplugging ends the read at once, without a resend.
            case Unplugged:
                logReadError();
                return 0;
            default:
                // Read again, but not for ever: a handle whose every read fails at once
                // would otherwise hold the caller in a tight loop.
                if (++readFailures > kMaxReadFailures) {
                    logReadError();
                    return 0;
                }
                break;
            }
        }
    }
}
