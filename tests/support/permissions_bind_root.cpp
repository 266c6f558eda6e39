// SPDX-License-Identifier: GPL-3.0-or-later
#include "permissions_bind_root.h"

#include <initializer_list>
#include <sys/syscall.h>
#include <unistd.h>

PermissionsBindRoot::PermissionsBindRoot() {
    // Any process may drop effective capabilities; a user other than root
    // usually holds none, and then the call changes nothing.
    if (::syscall(SYS_capget, &m_header, m_saved) != 0)
        return;
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        lowered[capability / 32].effective &= ~(1u << (capability % 32));
    m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
}

PermissionsBindRoot::~PermissionsBindRoot() {
    if (m_lowered)
        ::syscall(SYS_capset, &m_header, m_saved);
}
