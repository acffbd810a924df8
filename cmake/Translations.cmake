# The program's translations.
#
#   <build>/translations/vorda.ts   the template: every text of the program, made by lupdate at build time
#   translations/vorda_<lang>.ts    one file per language; `ninja vorda_lupdate` brings them up to date
#                                   with the sources, and lrelease builds them into the program
#
# Texts come from every source and header under src/. Included from the folder that makes the
# program.

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(VORDA_LANGUAGES de)

# Every source and header of the program: lupdate reads the folder itself. The list only tells the
# build when to collect again (the texts may sit in a header without a source of its own).
file(GLOB_RECURSE vorda_translated_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/src/*.h)
set(vorda_translations_dir ${PROJECT_BINARY_DIR}/translations)
set(vorda_translated_list ${vorda_translations_dir}/sources.lst)
file(CONFIGURE OUTPUT ${vorda_translated_list}
     CONTENT "-I${PROJECT_SOURCE_DIR}/src\n-I${PROJECT_BINARY_DIR}/generated\n${PROJECT_SOURCE_DIR}/src\n" @ONLY)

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
