// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

void RegisterShellResources() {
    static const bool registered = [] {
        InitResources();
        return true;
    }();
    Q_UNUSED(registered);
}
