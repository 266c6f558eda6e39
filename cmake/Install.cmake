# SPDX-License-Identifier: GPL-3.0-or-later
# Installation: the program and what desktops read of it, each where the
# freedesktop.org rules look for it: the desktop entry (share/applications),
# the icon (share/icons/hicolor/scalable/apps), the AppStream file
# (share/metainfo), the MIME type of the data files (share/mime/packages) and
# the manual page (share/man/man1). The Debian package (cmake/Packaging.cmake)
# is built from the same rules.
include(GNUInstallDirs)

# The reverse-DNS name the desktop entry, the icon and the AppStream file share.
set(TALLYPORT_APP_ID org.tallyport.tallyport)

# The windows library is the program's own, in a private folder of the
# library folder of its architecture (lib/x86_64-linux-gnu/tallyport, where
# Debian keeps such a library; CPack's package would call ldconfig for a
# library in a folder directly in /usr/lib, which lintian refuses). The
# program looks for it there from its own place (system/windows_library.h),
# so the tree works under any prefix and DESTDIR.
set(TALLYPORT_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR})
if(CMAKE_LIBRARY_ARCHITECTURE AND
        NOT CMAKE_INSTALL_LIBDIR MATCHES "(^|/)${CMAKE_LIBRARY_ARCHITECTURE}$")
    string(APPEND TALLYPORT_PRIVATE_LIBDIR /${CMAKE_LIBRARY_ARCHITECTURE})
endif()
string(APPEND TALLYPORT_PRIVATE_LIBDIR /tallyport)
file(RELATIVE_PATH TALLYPORT_BIN_TO_PRIVATE_LIBDIR /${CMAKE_INSTALL_BINDIR}
    /${TALLYPORT_PRIVATE_LIBDIR})
# The windows library finds the online library the same way.
target_compile_definitions(tallyport PRIVATE
    TALLYPORT_PRIVATE_LIBDIR_FROM_BINDIR="${TALLYPORT_BIN_TO_PRIVATE_LIBDIR}")
target_compile_definitions(tallyport_windows PRIVATE
    TALLYPORT_PRIVATE_LIBDIR_FROM_BINDIR="${TALLYPORT_BIN_TO_PRIVATE_LIBDIR}")
install(TARGETS tallyport RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tallyport_windows tallyport_online_module
    LIBRARY DESTINATION ${TALLYPORT_PRIVATE_LIBDIR})
install(FILES data/${TALLYPORT_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES src/app/resources/icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${TALLYPORT_APP_ID}.svg)
install(FILES data/${TALLYPORT_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/${TALLYPORT_APP_ID}.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME ${TALLYPORT_APP_ID}.xml)

# The manual page goes out compressed, as Debian keeps them; -n leaves the
# name and time out, so the same page always gives the same bytes.
find_program(TALLYPORT_GZIP gzip REQUIRED)
set(TALLYPORT_MAN_PAGE ${PROJECT_BINARY_DIR}/tallyport.1.gz)
add_custom_command(OUTPUT ${TALLYPORT_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/tallyport.1
        ${PROJECT_BINARY_DIR}/tallyport.1
    COMMAND ${TALLYPORT_GZIP} -9nf ${PROJECT_BINARY_DIR}/tallyport.1
    DEPENDS ${PROJECT_SOURCE_DIR}/data/tallyport.1
    COMMENT "Compressing the manual page"
    VERBATIM)
add_custom_target(tallyport_man_page ALL DEPENDS ${TALLYPORT_MAN_PAGE})
install(FILES ${TALLYPORT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence, and the Debian package's copyright file and changelog, where
# Debian looks for them (share/doc/<package>); the changelog compressed, as
# Debian keeps it.
set(TALLYPORT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tallyport)
set(TALLYPORT_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${TALLYPORT_CHANGELOG}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/debian/changelog
        ${PROJECT_BINARY_DIR}/changelog.Debian
    COMMAND ${TALLYPORT_GZIP} -9nf ${PROJECT_BINARY_DIR}/changelog.Debian
    DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(tallyport_changelog ALL DEPENDS ${TALLYPORT_CHANGELOG})
install(FILES data/debian/copyright ${TALLYPORT_CHANGELOG} DESTINATION ${TALLYPORT_DOC_DIR})
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME tallyport)
