#pragma once

#include <linux/capability.h>

namespace TestSupport {

// While alive, the calling thread is held to file modes as any user is: root's
// override of them (CAP_DAC_OVERRIDE) leaves its effective capabilities and comes back
// at the end. So a test of a read-only file runs the same as root in CI as on a
// developer's account.
class ScopedFileModesEnforced {
public:
    ScopedFileModesEnforced();
    ~ScopedFileModesEnforced();
    ScopedFileModesEnforced(const ScopedFileModesEnforced&) = delete;
    ScopedFileModesEnforced& operator=(const ScopedFileModesEnforced&) = delete;

    // False when the capabilities could not be read or changed.
    bool Enforced() const { return m_enforced; }

private:
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] {};
    bool m_enforced = false;
};

} // namespace TestSupport
