# The program's translations: translations/orvandy_<language>.ts, one for
# each language besides English (the language the texts are written in).
#
# `cmake --build --preset default --target update_translations` runs lupdate
# over every source file of the program, so that a text added or changed in
# the code shows up in each .ts file as unfinished, for a translator to
# translate with Linguist; the build makes the .qm files of them
# (platform/CMakeLists.txt). The translation test runs the same lupdate on a
# copy and fails while any text is left untranslated.
set(ORV_TS_FILES ${PROJECT_SOURCE_DIR}/translations/orvandy_de.ts
                 ${PROJECT_SOURCE_DIR}/translations/orvandy_fr.ts)

# Every file of the program itself; tests, benchmarks and fuzz targets show
# the user nothing.
set(orv_translated_sources)
foreach(dir app controls dial find forms interchange links platform settings store sync)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp"
       "${PROJECT_SOURCE_DIR}/${dir}/*.h")
  list(FILTER found EXCLUDE REGEX "_test\\.cpp$")
  list(APPEND orv_translated_sources ${found})
endforeach()
list(JOIN orv_translated_sources "\n" orv_list_text)
set(ORV_LUPDATE_LIST ${PROJECT_BINARY_DIR}/translations/sources.lst)
file(CONFIGURE OUTPUT ${ORV_LUPDATE_LIST} CONTENT "${orv_list_text}\n")

# No line numbers in the .ts files (a moved line changes no translation), no
# texts the code no longer has, the headers found as the compiler finds them
# (a window's tr() takes its class from them), and the Qt-free layers'
# I18N_NOOP read as Qt's QT_TRANSLATE_NOOP (i18n::translate is found as Qt's
# translate is).
set(ORV_LUPDATE_OPTIONS -locations none -no-obsolete -I ${PROJECT_SOURCE_DIR} -tr-function-alias
                        QT_TRANSLATE_NOOP+=I18N_NOOP)

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
add_custom_target(update_translations
                  COMMAND Qt6::lupdate ${ORV_LUPDATE_OPTIONS} @${ORV_LUPDATE_LIST} -ts ${ORV_TS_FILES}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  COMMENT "Updating the .ts files from the sources" VERBATIM)
