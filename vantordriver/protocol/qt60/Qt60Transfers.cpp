/*
 * Sends QT60 reports as long feature transfers. Each report must be exactly one long packet,
 * because the fixed-extent span needs that size. The exchange works on a copy, so the caller's
 * report changes only on success.
 */
#include "vantordriver/protocol/qt60/Qt60Transfers.h"

#include "vantordriver/device/DeviceList.h"

bool SendQt60Report(DeviceList& devices, int index, const Qt60Report& report)
{
    if (report.size() != DeviceList::kLongPacketSize)
        return false;
    return devices.LongFeatureWrite(std::span<const uint8_t, DeviceList::kLongPacketSize>(report), index);
}

bool ExchangeQt60Report(DeviceList& devices, int index, Qt60Report& report)
{
    if (report.size() != DeviceList::kLongPacketSize)
        return false;
    Qt60Report answer = report;
    if (!devices.LongFeatureExchange(std::span<uint8_t, DeviceList::kLongPacketSize>(answer), index))
        return false;
    report = std::move(answer);
    return true;
}
