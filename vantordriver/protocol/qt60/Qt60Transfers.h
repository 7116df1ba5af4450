#pragma once

#include "vantordriver/protocol/qt60/Qt60Reports.h"

class DeviceList;

// How the QT60's 2048-byte reports travel: as one feature report each.

// Sends one report; false when it is not 2048 bytes or the write failed.
bool SendQt60Report(DeviceList& devices, int index, const Qt60Report& report);
// A report whose answer (the report of the same id) replaces it; false leaves the
// report as it was.
bool ExchangeQt60Report(DeviceList& devices, int index, Qt60Report& report);
