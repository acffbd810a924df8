# Installation layout and the Debian package.
#
#   bin/vorda
#   share/vorda/                      cities.dat, pictures, alarm1.wav, logos, icons/
#   share/applications/               desktop entry
#   share/metainfo/                   AppStream metainfo
#   share/icons/hicolor/<size>/apps/  application icon, PNG sizes and SVG, monochrome tray icon
#   share/vorda/autostart/            example login entry (copy to ~/.config/autostart)
#
# The program finds share/vorda from its own location (../share/vorda beside bin/).

include(GNUInstallDirs)

set(VORDA_APP_ID "example.vorda.Vorda")
set(VORDA_DATA_SOURCE "${PROJECT_SOURCE_DIR}/data")

install(TARGETS vorda RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES
    "${VORDA_DATA_SOURCE}/cities.dat"
    "${VORDA_DATA_SOURCE}/alarm1.wav"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/vorda)
install(DIRECTORY "${VORDA_DATA_SOURCE}/"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/vorda
    FILES_MATCHING PATTERN "*.png" PATTERN "*.svg" PATTERN "*.bmp"
    PATTERN "desktop" EXCLUDE)

install(FILES "${VORDA_DATA_SOURCE}/desktop/${VORDA_APP_ID}.desktop"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${VORDA_DATA_SOURCE}/desktop/${VORDA_APP_ID}.metainfo.xml"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${VORDA_DATA_SOURCE}/desktop/vorda-autostart.desktop"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/vorda/autostart
    RENAME ${VORDA_APP_ID}.desktop)

foreach(size 16 22 24 32 48 64 128 256)
    install(FILES "${VORDA_DATA_SOURCE}/icons/vorda-${size}.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${VORDA_APP_ID}.png)
endforeach()
install(FILES "${VORDA_DATA_SOURCE}/icons/vorda.svg"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${VORDA_APP_ID}.svg)
install(FILES "${VORDA_DATA_SOURCE}/icons/vorda-tray.svg"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps
    RENAME ${VORDA_APP_ID}-symbolic.svg)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vorda")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Vorda developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "World clock with alarms, feeds and exchange rates on the desktop")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "vorda")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Vorda developers <vorda@vorda.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform plugin and SVG icons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins, libqt6svg6")
set(CPACK_STRIP_FILES ON)
include(CPack)
