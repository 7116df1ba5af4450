/*
 * Wraps a VirtualDeviceCore that the device shares with the process-wide VirtualBus, and forwards
 * every operation to that bus. Plug, Unplug, AddInterface and the destructor hold the core's
 * handlerMutex. The queries, input pushes and RefuseOpens call the bus without it.
 */
#include "platform/hid/VirtualDevice.h"

#include "platform/core/Clock.h"
#include "platform/hid/Backend.h"
#include "platform/hid/virtual/VirtualBus.h"
#include "platform/hid/virtual/VirtualDeviceCore.h"

namespace Platform::Hid {

VirtualDevice::VirtualDevice(VirtualDeviceIdentity identity)
    : m_core(std::make_shared<VirtualDeviceCore>(std::move(identity)))
{
}

VirtualDevice::~VirtualDevice()
{
    // The lock is held across both the unplug and the clear, so no path that takes handlerMutex
    // sees the interfaces between the two steps.
    std::lock_guard lock(m_core->handlerMutex);
    VirtualBus::Instance().Unplug(*m_core);
    // Handles may outlive the device and keep its core; the handlers would point
    // into whatever owned this device.
    m_core->interfaces.clear();
}

size_t VirtualDevice::AddInterface(VirtualInterface interface)
{
    std::lock_guard lock(m_core->handlerMutex);
    m_core->interfaces.push_back(std::move(interface));
    // The index is the position in interfaces: the third interface added returns 2. It stays valid
    // because only the destructor shrinks the list.
    return m_core->interfaces.size() - 1;
}

void VirtualDevice::Plug()
{
    SelectVirtualBusIfUndecided();
    std::lock_guard lock(m_core->handlerMutex);
    // The bus gets the shared core, not a reference, so it can keep the core alive after this
    // object is gone.
    VirtualBus::Instance().Plug(m_core);
}

void VirtualDevice::Unplug()
{
    std::lock_guard lock(m_core->handlerMutex);
    VirtualBus::Instance().Unplug(*m_core);
}

// Asks the bus without taking handlerMutex.
bool VirtualDevice::IsPlugged() const { return VirtualBus::Instance().IsPlugged(*m_core); }

bool VirtualDevice::PushInput(size_t interfaceIndex, std::span<const uint8_t> report)
{
    // Stamped with the current time, so the report can be read at once. PushInputAt passes a later
    // time instead.
    return VirtualBus::Instance().PushInput(*m_core, interfaceIndex, report, CurrentClock().NowUs());
}

bool VirtualDevice::PushInputAt(size_t interfaceIndex, std::span<const uint8_t> report, uint64_t availableAtUs)
{
    return VirtualBus::Instance().PushInput(*m_core, interfaceIndex, report, availableAtUs);
}

void VirtualDevice::RefuseOpens(std::function<bool()> refused)
{
    // The bus stores the refusal. A null function refuses nothing, as the header states.
    VirtualBus::Instance().SetOpenRefusal(*m_core, std::move(refused));
}

std::string VirtualDevice::InterfaceName(size_t interfaceIndex) const
{
    return VirtualBus::Instance().InterfaceName(*m_core, interfaceIndex);
}

size_t VirtualDevice::OpenHandleCount(size_t interfaceIndex) const
{
    return VirtualBus::Instance().OpenHandleCount(*m_core, interfaceIndex);
}

} // namespace Platform::Hid
