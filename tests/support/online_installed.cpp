// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test, which runs the commands in its own process with the
// static libraries: the network and the OFX reader are there from the start,
// as in the libraries that run them in the program.

#include "app/online_facilities.h"

namespace {

[[maybe_unused]] const bool installed = [] {
    InstallOnlineFacilities();
    return true;
}();

} // namespace
