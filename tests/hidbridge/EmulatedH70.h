/*
 * Wraps one emulated H70 of either protocol family behind one interface, so shared tests reach its
 * state, its virtual device and its unplug trigger alike. The constructor sets exactly one of the
 * two pointers, and each accessor uses the V5UD keyboard when its pointer is set.
 */
#pragma once

#include "emulator/Keyboard3632.h"
#include "emulator/V5udKeyboard.h"

#include <memory>
#include <ostream>

// An emulated H70 of either protocol family, for tests that run the same cases on both.
enum class H70Family { V5ud, Family3632 };

inline std::ostream& operator<<(std::ostream& out, H70Family family)
{
    return out << (family == H70Family::V5ud ? "V5UD" : "3632");
}

class EmulatedH70 {
public:
    explicit EmulatedH70(H70Family family)
    {
        if (family == H70Family::V5ud)
            m_v5ud = std::make_unique<Emulator::V5udKeyboard>();
        else
            m_3632 = std::make_unique<Emulator::Keyboard3632>();
    }

    Emulator::H70State& State()
    {
        // The V5UD firmware is cast to the shared H70State view so both branches yield the same
        // type.
        return m_v5ud ? static_cast<Emulator::H70State&>(m_v5ud->Firmware()) : m_3632->Firmware();
    }
    Platform::Hid::VirtualDevice& Device() { return m_v5ud ? m_v5ud->Device() : m_3632->Device(); }
    void UnplugAfterReports(int reports)
    {
        if (m_v5ud)
            m_v5ud->UnplugAfterReports(reports);
        else
            m_3632->UnplugAfterReports(reports);
    }

private:
    std::unique_ptr<Emulator::V5udKeyboard> m_v5ud;
    std::unique_ptr<Emulator::Keyboard3632> m_3632;
};
