# The Debian packages, one per install component:
#   vorda          the program (cmake/InstallVorda.cmake)
#   vorda-service  the settings service with its systemd unit (services/)
# `cmake --install` installs both; `cpack -G DEB` in the build folder makes both .deb files.

set(CPACK_GENERATOR "DEB")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL "")
if(VORDA_UI)
    list(APPEND CPACK_COMPONENTS_ALL vorda)
endif()
if(VORDA_SERVICE)
    list(APPEND CPACK_COMPONENTS_ALL service)
endif()
set(CPACK_PACKAGE_NAME "vorda")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Vorda developers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "vorda")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Vorda developers <vorda@vorda.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_VORDA_PACKAGE_NAME "vorda")
set(CPACK_DEBIAN_VORDA_PACKAGE_SECTION "utils")
# Each package: the first line of its description is its summary.
set(CPACK_DEBIAN_VORDA_DESCRIPTION "World clock with alarms, feeds and exchange rates on the desktop\n\
Vorda puts small borderless clocks of the world's cities on the desktop,\n\
in five sizes, each following its city's time zone, with alarms,\n\
countdowns and notes. Feed tiles show the latest headlines of an RSS or\n\
Atom feed, exchange-rate tiles the reference rate of a currency pair.\n\
Its menu opens from the system tray icon. Vorda Sync keeps one copy of\n\
the desktop layout on a settings service.")
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform plugin and SVG icons.
# libssl3: the release signature check loads its libcrypto at run time, out of the shared-library scan.
# The private modules need no ldconfig calls: they are taken out after packaging.
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DropLdconfigCalls.cmake")
# Opening links and help pages (xdg-open), running on a Wayland desktop, and the toolkit's own
# dialogs in the desktop's language (the program's translations are built into it).
set(CPACK_DEBIAN_VORDA_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_VORDA_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins, libqt6svg6, libssl3")

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME "vorda-service")
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_SERVICE_DESCRIPTION "Settings service for the Vorda Sync dialog\n\
Keeps the desktop layouts of Vorda's users for its Vorda Sync dialog,\n\
with the last copies of each, in SQLite or PostgreSQL, and answers the\n\
program's update check from a folder of signed releases. It speaks\n\
plain HTTP on loopback, to sit behind a TLS-terminating reverse proxy,\n\
and runs as a hardened systemd unit.")
# The SQL drivers are plugins, loaded at run time.
set(CPACK_DEBIAN_SERVICE_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql")
# Enable, start, restart and stop the unit as debhelper's systemd helpers do.
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_EXTRA
    "${PROJECT_SOURCE_DIR}/packaging/debian/vorda-service/postinst"
    "${PROJECT_SOURCE_DIR}/packaging/debian/vorda-service/prerm"
    "${PROJECT_SOURCE_DIR}/packaging/debian/vorda-service/postrm")
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(cmake/PackageDocs.cmake)
include(CPack)
