/*
 * Drops CAP_DAC_OVERRIDE from the calling thread's effective capabilities for the object's
 * lifetime and puts the saved set back afterwards, through raw capget and capset calls.
 */
#include "tests/support/FileModes.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <iterator>

namespace TestSupport {
namespace {

// The raw calls change the calling thread only, which is what a test wants.
bool GetCapabilities(__user_cap_data_struct* data)
{
    // Version 3 with pid 0 names the calling thread and fills _LINUX_CAPABILITY_U32S_3 data
    // entries.
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct* data)
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ScopedFileModesEnforced::ScopedFileModesEnforced()
{
    if (!GetCapabilities(m_saved))
        return;
    __user_cap_data_struct dropped[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(m_saved), std::end(m_saved), std::begin(dropped));
    // Only the effective bit is cleared; the permitted set keeps it, so the destructor can raise
    // it again.
    dropped[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    m_enforced = SetCapabilities(dropped);
}

ScopedFileModesEnforced::~ScopedFileModesEnforced()
{
    // Restores only when the drop took effect.
    if (m_enforced)
        SetCapabilities(m_saved);
}

} // namespace TestSupport
