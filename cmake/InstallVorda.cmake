# Installation layout and the Debian package.
#
#   bin/vorda
#   lib/vorda/vorda-sound.so          the sound module, loaded when the first sound starts
#   lib/vorda/vorda-net.so            the network connections, loaded when the first one opens
#   lib/vorda/vorda-fetch             the fetch helper: the update check's exchange in a process of its own
#   share/vorda/                      cities.dat, pictures, alarm1.wav, logos, icons/
#   share/applications/               desktop entry
#   share/metainfo/                   AppStream metainfo
#   share/icons/hicolor/<size>/apps/  application icon, PNG sizes and SVG, monochrome tray icon
#   share/vorda/autostart/            example login entry (copy to ~/.config/autostart)
#
# The program finds share/vorda and lib/vorda from its own location (../share/vorda,
# ../lib/vorda beside bin/; see src/platform/ModuleWaveOutput.cpp).

include(GNUInstallDirs)

# Everything here belongs to the program's package (cmake/Packaging.cmake).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME vorda)

set(VORDA_APP_ID "example.vorda.Vorda")
set(VORDA_DATA_SOURCE "${PROJECT_SOURCE_DIR}/data")

install(TARGETS vorda RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A private folder, not the system's library path: only the program loads it.
install(TARGETS vorda-sound vorda-net LIBRARY DESTINATION lib/vorda)
install(TARGETS vorda-fetch RUNTIME DESTINATION lib/vorda)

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
