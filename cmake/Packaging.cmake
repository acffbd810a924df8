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
set(CPACK_DEBIAN_VORDA_DESCRIPTION "World clock with alarms, feeds and exchange rates on the desktop")
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform plugin and SVG icons.
# libssl3: the release signature check loads its libcrypto at run time, out of the shared-library scan.
set(CPACK_DEBIAN_VORDA_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins, libqt6svg6, libssl3")

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME "vorda-service")
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_SERVICE_DESCRIPTION "Settings service for the Vorda Sync dialog\n\
Keeps users' desktop layouts for Vorda Sync, in SQLite or PostgreSQL.")
# The SQL drivers are plugins, loaded at run time.
set(CPACK_DEBIAN_SERVICE_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql")
include(CPack)
