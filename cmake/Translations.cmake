# The program's translations.
#
#   <build>/translations/vorda.ts   the template: every text of the program, made by lupdate at build time
#   translations/vorda_<lang>.ts    one file per language; `ninja vorda_lupdate` brings them up to date
#                                   with the sources, and lrelease builds them into the program
#
# Texts come from the sources of the program's libraries (recorded by cmake/VordaTargets.cmake).
# Included from the folder that makes the program, after every library is defined.

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(VORDA_LANGUAGES de)

get_property(vorda_translated_sources GLOBAL PROPERTY VORDA_TRANSLATED_SOURCES)
# The private modules are libraries of their own.
foreach(module IN ITEMS vorda-net vorda-sound vorda-fetch)
    if(TARGET ${module})
        get_target_property(module_sources ${module} SOURCES)
        get_target_property(module_dir ${module} SOURCE_DIR)
        foreach(source IN LISTS module_sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${module_dir} OUTPUT_VARIABLE source)
            list(APPEND vorda_translated_sources ${source})
        endforeach()
    endif()
endforeach()
# A source's header may hold texts too (constants shown by the windows).
foreach(source IN LISTS vorda_translated_sources)
    cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
    if(EXISTS ${header})
        list(APPEND vorda_translated_sources ${header})
    endif()
endforeach()
list(REMOVE_DUPLICATES vorda_translated_sources)
set(vorda_translations_dir ${PROJECT_BINARY_DIR}/translations)
set(vorda_translated_list ${vorda_translations_dir}/sources.lst)
list(JOIN vorda_translated_sources "\n" vorda_translated_lines)
# Headers are read through the includes, so that lupdate knows the classes the sources define.
file(CONFIGURE OUTPUT ${vorda_translated_list}
     CONTENT "-I${PROJECT_SOURCE_DIR}/src\n-I${PROJECT_BINARY_DIR}/generated\n${vorda_translated_lines}\n" @ONLY)

set(vorda_lupdate_options -silent -no-obsolete -locations none)
add_custom_command(
    OUTPUT ${vorda_translations_dir}/vorda.ts
    COMMAND ${CMAKE_COMMAND} -E rm -f ${vorda_translations_dir}/vorda.ts
    COMMAND Qt6::lupdate ${vorda_lupdate_options} @${vorda_translated_list} -ts ${vorda_translations_dir}/vorda.ts
    DEPENDS ${vorda_translated_sources} ${vorda_translated_list}
    COMMENT "Collecting the program's texts into translations/vorda.ts"
    VERBATIM)
add_custom_target(vorda_translation_template ALL DEPENDS ${vorda_translations_dir}/vorda.ts)

set(vorda_ts_files "")
foreach(language IN LISTS VORDA_LANGUAGES)
    list(APPEND vorda_ts_files ${PROJECT_SOURCE_DIR}/translations/vorda_${language}.ts)
endforeach()
# Brings the translation files in the source tree up to date with the program's texts.
add_custom_target(vorda_lupdate
    COMMAND Qt6::lupdate ${vorda_lupdate_options} @${vorda_translated_list} -ts ${vorda_ts_files}
    DEPENDS ${vorda_translated_list}
    COMMENT "Updating translations/vorda_*.ts"
    VERBATIM)
