// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/capability.h>

// Lowers the capabilities that let root pass over permission bits
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) while it lives, and restores them
// after, so that a test of what permissions refuse runs as root too (CI runs
// as root). Capabilities belong to a thread: the code under test must run on
// the thread that made this.
class PermissionsBindRoot {
public:
    PermissionsBindRoot();
    ~PermissionsBindRoot();
    PermissionsBindRoot(const PermissionsBindRoot&) = delete;
    PermissionsBindRoot& operator=(const PermissionsBindRoot&) = delete;

    // False when the kernel refused to lower them; a test then fails rather
    // than skips, so that it never silently stops running.
    bool Binding() const { return m_lowered; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};
