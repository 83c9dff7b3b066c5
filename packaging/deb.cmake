# The Debian package: `cpack -G DEB` in the build folder makes morvane_VERSION_ARCH.deb from
# what `cmake --install` puts under /usr.
set(MORVANE_PACKAGE_MAINTAINER "The Morvane authors <authors@morvane.invalid>"
    CACHE STRING "The Maintainer of the Debian package: a name and a mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Morvane authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calendar card on the desktop, with the Chinese lunar date")
set(CPACK_PACKAGE_DESCRIPTION [[
Morvane puts a small card at the top right of the desktop with the Gregorian
year and month, the Chinese lunar date in its traditional form, the day of the
month in large figures, the weekday and a clock with seconds, in nine colours
of your choice. The card stays below every other window, on every workspace.
It can start with the desktop (morvane --autostart on).

morvane-lunar gives the lunar date on the command line, for scripts and status
bars.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binaries. The card's faces are built in, but the settings window,
# the menu and the About box are in Chinese in the system's font, which needs a Chinese one.
# Qt's Chinese texts for its own dialogs are welcome but not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
