# SPDX-License-Identifier: GPL-3.0-or-later
# make package: a Debian package of what cmake/Install.cmake installs, under
# /usr, with the packages it needs on Debian 12 declared.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyport)
set(CPACK_PACKAGE_VENDOR "The Tallyport developers")
set(CPACK_PACKAGE_CONTACT "The Tallyport developers <maintainers@tallyport.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep track of a private investment portfolio")
# The summary above is the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tallyport records investments, one record each in a data file: name, shares,\n\
the dates, prices and commissions of the purchase and the sale, a category, a\n\
comment and the current price. It works out costs, profits, holding periods\n\
and annual rates, and reads and writes the .wat data files of the Windows\n\
program of the same name byte for byte.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps, with their
# versions; libqt6svg6 among them carries the SVG icon engine the window
# icon needs. Qt loads the platform plugins (the X11 and offscreen windows)
# at run time, which no link shows; so is the SQLite driver of Qt SQL that
# the program's database is read through.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins (>= 6.4), libqt6sql6-sqlite (>= 6.4)")
# Native Wayland windows; without it Qt uses X11 through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
