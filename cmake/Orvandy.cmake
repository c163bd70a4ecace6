# Helpers shared by the folders' CMakeLists.
#
# Most folders glob their own sources, so adding a file never means editing a
# list elsewhere; the windows under forms/ name theirs, since a file there is
# the controller's or the view's by what it includes, not by its name.
# `Name_test.cpp` files sit beside their code and go into the folder's test
# program instead of its library.

# orv_sources(<var> <dir>...) : the non-test .cpp files of the given folders.
function(orv_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(FILTER found EXCLUDE REGEX "_test\\.cpp$")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# orv_tests(<var> <dir>...) : the _test.cpp files of the given folders.
function(orv_tests out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# orv_add_test_program(<name> SOURCES ... LIBS ... [GUI] [LABELS ...])
# A GUI program runs on Qt's offscreen platform with its own QApplication.
# LABELS go on each of its tests, for ctest's label filters.
function(orv_add_test_program name)
  if(NOT ORVANDY_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} orv_testsupport_gui GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} orv_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  # Each property holds one value: gtest_discover_tests spreads a list's
  # elements as if each were a property of its own.
  set(labels)
  if(T_LABELS)
    set(labels LABELS ${T_LABELS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8"
               TIMEOUT 120 ${labels})
endfunction()
