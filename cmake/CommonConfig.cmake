# SPDX-License-Identifier: GPL-3.0-or-later
# Settings every Tallyport target shares: the language standard, the warning
# set and the Qt defines. Each target links tallyport_common_config instead of
# repeating them.
add_library(tallyport_common_config INTERFACE)

target_compile_features(tallyport_common_config INTERFACE cxx_std_20)

target_compile_options(tallyport_common_config INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Wunused -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)

# The hardening Debian builds its packages with: fortified library calls and
# stack protection in optimised builds, a position-independent executable,
# read-only relocations bound at start. The fuzz build's sanitizers bring
# their own checks.
if(NOT TALLYPORT_FUZZ)
    target_compile_options(tallyport_common_config INTERFACE
        $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>
        -fstack-protector-strong -fstack-clash-protection -fcf-protection
        # No compiler version notes in the installed program.
        -fno-ident)
    target_link_options(tallyport_common_config INTERFACE -Wl,-z,relro -Wl,-z,now)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
endif()

if(TALLYPORT_WERROR)
    target_compile_options(tallyport_common_config INTERFACE -Werror)
endif()

target_compile_definitions(tallyport_common_config INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_STRICT_ITERATORS
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)
