# The documentation files of each Debian package, installed with its component:
#   share/doc/<package>/copyright      machine-readable, naming each source's licence
#   share/doc/<package>/changelog.gz
#   share/man/man1/vorda.1.gz, share/man/man8/vorda-service.8.gz
# The manual pages are made at build time by help2man from the programs' own --help, so the two
# never disagree.

include(GNUInstallDirs)
find_program(VORDA_HELP2MAN help2man REQUIRED)
set(VORDA_PACKAGE_FILES "${PROJECT_SOURCE_DIR}/packaging/debian")
set(VORDA_DOCS_DIR "${PROJECT_BINARY_DIR}/package-docs")
file(MAKE_DIRECTORY "${VORDA_DOCS_DIR}")

configure_file("${VORDA_PACKAGE_FILES}/changelog.in" "${VORDA_DOCS_DIR}/changelog" @ONLY)
add_custom_command(
    OUTPUT "${VORDA_DOCS_DIR}/changelog.gz"
    COMMAND gzip -9nkf "${VORDA_DOCS_DIR}/changelog"
    DEPENDS "${VORDA_DOCS_DIR}/changelog"
    VERBATIM)
add_custom_target(vorda-changelog ALL DEPENDS "${VORDA_DOCS_DIR}/changelog.gz")

# vorda_manual_page(TARGET SECTION SUMMARY COMPONENT PACKAGE)
function(vorda_manual_page target section summary component package)
    set(page "${VORDA_DOCS_DIR}/${target}.${section}.gz")
    add_custom_command(
        OUTPUT "${page}"
        COMMAND sh -c "\"$0\" --no-info --no-discard-stderr --section=$1 --name=\"$2\" --version-string=$3 \"$4\" | gzip -9n >\"$5\""
                "${VORDA_HELP2MAN}" "${section}" "${summary}" "${PROJECT_VERSION}" "$<TARGET_FILE:${target}>" "${page}"
        DEPENDS ${target}
        VERBATIM)
    add_custom_target(${target}-manual-page ALL DEPENDS "${page}")
    # The service's files come only with its component (services/CMakeLists.txt).
    set(only_when_asked "")
    if(component STREQUAL "service")
        set(only_when_asked EXCLUDE_FROM_ALL)
    endif()
    install(FILES "${page}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component} ${only_when_asked})
    install(FILES "${VORDA_PACKAGE_FILES}/${package}/copyright" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
        RENAME copyright COMPONENT ${component} ${only_when_asked})
    install(FILES "${VORDA_DOCS_DIR}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
        COMPONENT ${component} ${only_when_asked})
endfunction()

if(VORDA_UI)
    vorda_manual_page(vorda 1 "world clock on the desktop" vorda vorda)
endif()
if(VORDA_SERVICE)
    vorda_manual_page(vorda-service 8 "settings service for Vorda Sync" service vorda-service)
endif()
