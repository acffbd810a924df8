# Helpers that give every target of the project the same settings.
#
# vorda_core_library(NAME SOURCES ... [LIBS ...])  plain C++ library, never links Qt
# vorda_ui_library(NAME SOURCES ... [LIBS ...])    Qt Widgets library (no network: see vorda-net)
# vorda_test(NAME LABEL core|ui|e2e SOURCES ... [LIBS ...] [ENV ...] [TIMEOUT s] [WRAPPER script])
# vorda_bench(NAME SOURCES ... [LIBS ...])
# vorda_fuzzer(NAME SOURCES ... [LIBS ...])         only with VORDA_FUZZ (clang, libFuzzer)
#
# Every core library is linked into the interface target vorda_core, every UI
# library into vorda_ui.

# The project's own code builds with these warnings (headers of Qt, GoogleTest and other
# libraries come in as system headers and stay quiet).
add_library(vorda_warnings INTERFACE)
target_compile_options(
    vorda_warnings
    INTERFACE -Wall
              -Wextra
              -Wpedantic
              -Wshadow
              -Wold-style-cast
              -Woverloaded-virtual
              -Wnon-virtual-dtor
              -Wconversion
              -Wsign-conversion
              -Wformat=2)
if(VORDA_WERROR)
    target_compile_options(vorda_warnings INTERFACE -Werror)
endif()

add_library(vorda_core INTERFACE)
add_library(vorda_ui INTERFACE)
target_link_libraries(vorda_ui INTERFACE vorda_core)
if(VORDA_UI)
    target_link_libraries(vorda_ui INTERFACE Qt6::Widgets)
endif()

function(_vorda_library kind name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PRIVATE vorda_warnings PUBLIC ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(kind STREQUAL "ui")
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC OFF)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_link_libraries(vorda_ui INTERFACE ${name})
    else()
        target_link_libraries(vorda_core INTERFACE ${name})
    endif()
endfunction()

function(vorda_core_library name)
    _vorda_library(core ${name} ${ARGN})
endfunction()

function(vorda_ui_library name)
    if(VORDA_UI)
        _vorda_library(ui ${name} ${ARGN})
    endif()
endfunction()

# Every test and benchmark program runs in a HOME, XDG folders and APPDATA of its own (see PrivateHome.cpp).
add_library(vorda_private_home OBJECT ${PROJECT_SOURCE_DIR}/tests/support/PrivateHome.cpp)
target_link_libraries(vorda_private_home PRIVATE vorda_warnings)

# Tests and benchmarks link the network module (the program loads it when a connection
# opens) and Qt Network for their own loopback servers.
function(_vorda_link_network name)
    if(TARGET vorda-net)
        target_link_libraries(${name} PRIVATE vorda-net Qt6::Network)
        # Linked even where nothing names it: ClientSocket finds the linked module by its entry.
        target_link_options(${name} PRIVATE "LINKER:--no-as-needed")
    endif()
endfunction()

function(vorda_test name)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT;WRAPPER" "SOURCES;LIBS;ENV" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL core)
    endif()
    if(NOT VORDA_UI AND NOT ARG_LABEL STREQUAL "core")
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE vorda_warnings vorda_private_home ${ARG_LIBS} GTest::gtest GTest::gmock
                                          GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE VORDA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               VORDA_BINARY_DIR="${PROJECT_BINARY_DIR}")
    if(NOT ARG_LABEL STREQUAL "core")
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        _vorda_link_network(${name})
    endif()
    # A wrapper runs the program (its path follows the wrapper's own arguments).
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
    set(env "VORDA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
            ${ARG_ENV})
    if(ARG_LABEL STREQUAL "ui")
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

function(vorda_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT VORDA_BENCH)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE vorda_warnings vorda_private_home ${ARG_LIBS} benchmark::benchmark)
    _vorda_link_network(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE VORDA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

function(vorda_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT VORDA_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE vorda_warnings ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# Called once at the end of the top CMakeLists: every library and program the project compiles
# itself builds with vorda_warnings (a target added by hand can easily forget it).
function(vorda_check_warnings_everywhere)
    set(dirs ${PROJECT_SOURCE_DIR})
    set(missing)
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
                get_target_property(sources ${target} SOURCES)
                list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
                get_target_property(libs ${target} LINK_LIBRARIES)
                if(sources AND NOT "vorda_warnings" IN_LIST libs)
                    list(APPEND missing ${target})
                endif()
            endif()
        endforeach()
    endwhile()
    if(missing)
        message(FATAL_ERROR "These targets build without vorda_warnings: ${missing}")
    endif()
endfunction()
