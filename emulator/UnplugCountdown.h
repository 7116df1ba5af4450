#pragma once

#include "platform/hid/VirtualDevice.h"

namespace Emulator {

// Fault injection shared by the emulated keyboards: the keyboard is pulled out when the
// host has sent a given number of further reports, and the report that reaches the
// count is lost with it.
class UnplugCountdown {
public:
    void Arm(int reports) { m_reportsLeft = reports; }

    // Called for every report from the host; true when the keyboard has just gone.
    bool ReportArrives(Platform::Hid::VirtualDevice& device)
    {
        if (m_reportsLeft <= 0 || --m_reportsLeft > 0)
            return false;
        device.Unplug();
        return true;
    }

private:
    int m_reportsLeft = 0;
};

} // namespace Emulator
