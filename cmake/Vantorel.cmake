# Shared build helpers.

set(VANTOREL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# vantorel_library(<target> SOURCES ... [DEPS ...])
# A static library for one folder; headers are included from the source root,
# so includes read as "platform/db/Database.h". The folder is recorded as the target's,
# so that a test including one of its headers links it.
function(vantorel_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${VANTOREL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY VANTOREL_FOLDER_TARGET_${folder} ${target})
endfunction()

# vantorel_folder_library(<target> [SUBFOLDERS ...] [DEPS ...]): a folder's library from every .cpp
# and .h in it and in its named SUBFOLDERS, each of which is registered as the target's, so that a
# test including one of their headers links it (ui/ is a target of its own, internal/ always belongs
# to this one, and so does each sub-folder's internal/).
function(vantorel_folder_library target)
  cmake_parse_arguments(ARG "" "" "SUBFOLDERS;DEPS" ${ARGN})
  set(owned internal)
  foreach(sub ${ARG_SUBFOLDERS})
    list(APPEND owned ${sub} ${sub}/internal)
  endforeach()
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub ${owned})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  vantorel_library(${target} SOURCES ${sources} DEPS ${ARG_DEPS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub ${owned})
    set_property(GLOBAL PROPERTY VANTOREL_FOLDER_TARGET_${folder}/${sub} ${target})
  endforeach()
endfunction()

# The project targets a source file uses: those of the folders of the project headers it
# includes, followed through the test folders' own headers.
function(vantorel_used_targets source out)
  set(result "")
  set(pending ${source})
  set(seen "")
  while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${file})
    # A changed include list must reach the link line.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} lines REGEX "^#include \"")
    foreach(line ${lines})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      get_filename_component(folder ${header} DIRECTORY)
      get_property(target GLOBAL PROPERTY VANTOREL_FOLDER_TARGET_${folder})
      if(target)
        list(APPEND result ${target})
      endif()
      if(header MATCHES "^tests/" AND EXISTS ${PROJECT_SOURCE_DIR}/${header})
        list(APPEND pending ${PROJECT_SOURCE_DIR}/${header})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vantorel_test(<target> SOURCES ... [DEPS ...])
# One GoogleTest program, run as one CTest test under the offscreen Qt platform. It links the
# targets whose headers it includes and nothing else.
function(vantorel_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VANTOREL_WARNINGS})
  set(used "")
  foreach(source ${ARG_SOURCES})
    vantorel_used_targets(${source} found)
    list(APPEND used ${found})
  endforeach()
  target_link_libraries(${target} PRIVATE vt_test_main ${used} ${ARG_DEPS})
  # Run from the build root: with a ccache base folder the sources' __FILE__ paths are relative to it.
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  # A program whose every test skipped ends with 77 (tests/support/TestMain.cpp): CTest shows it skipped.
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600 SKIP_RETURN_CODE 77)
endfunction()

# vantorel_tests_in_locale(): every test registered so far in the calling folder runs in the Chilean
# locale the program runs in and the preset sets (dates and amounts as the office reads them),
# whichever locale ctest itself was started under. Kept apart from ENVIRONMENT, which tests set for
# their own needs.
function(vantorel_tests_in_locale)
  get_property(registered DIRECTORY PROPERTY TESTS)
  set_property(TEST ${registered} APPEND PROPERTY ENVIRONMENT_MODIFICATION LANG=set:es_CL.UTF-8
                                                                            LC_ALL=set:es_CL.UTF-8)
endfunction()

# vantorel_tests_below(<folder>): one test program per test_*.cpp anywhere below the folder, named
# after its path ("tests/books/purchases/test_store.cpp" gives books_purchases_test_store).
function(vantorel_tests_below folder)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${folder}/test_*.cpp)
  foreach(test ${tests})
    get_filename_component(dir ${test} DIRECTORY)
    file(RELATIVE_PATH prefix ${folder} ${dir})
    string(REPLACE "/" "_" prefix "${prefix}")
    get_filename_component(name ${test} NAME_WE)
    vantorel_test(${prefix}_${name} SOURCES ${test})
  endforeach()
endfunction()

# vantorel_subfolders(<folder>...): adds the sub-folders that have a CMakeLists.txt, in order.
macro(vantorel_subfolders)
  foreach(sub ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endmacro()

# vantorel_deliverable(<name> SOURCES ... HEADERS ... DEPS ... [PACKAGES ...])
# A library handed to programs outside the system: a versioned shared library lib<name> built from
# its own sources, exporting only what its headers mark (VT_<NAME>_BUILD_SHARED turns the mark on),
# while the project's static libraries it links stay hidden inside it. `cmake --install` lays out
# the library, its HEADERS (under include/vantorel, with their project paths) and a package file,
# so that `find_package(<name>)` gives the target Vantorel::<name>. The library shows its boxes and
# dialogs on the desktop (libraries/deliverable). PACKAGES: the deliverables the
# package itself needs found.
function(vantorel_deliverable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPS;PACKAGES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/libraries/deliverable/DesktopServices.cpp)
  add_library(Vantorel::${name} ALIAS ${name})
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE VT_${upper}_BUILD_SHARED)
  target_compile_options(${name} PRIVATE ${VANTOREL_WARNINGS})
  target_sources(${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${ARG_HEADERS})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Widgets PRIVATE ${ARG_DEPS} vt_platform_msg_ui)
  target_link_options(${name} PRIVATE LINKER:--exclude-libs,ALL LINKER:--no-undefined)
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                           CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  include(GNUInstallDirs)
  include(CMakePackageConfigHelpers)
  install(TARGETS ${name} EXPORT ${name}Targets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantorel)
  set(packageDir ${CMAKE_INSTALL_LIBDIR}/cmake/${name})
  install(EXPORT ${name}Targets NAMESPACE Vantorel:: DESTINATION ${packageDir})
  set(DELIVERABLE_NAME ${name})
  set(DELIVERABLE_PACKAGES ${ARG_PACKAGES})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/DeliverableConfig.cmake.in
                                ${CMAKE_CURRENT_BINARY_DIR}/${name}Config.cmake INSTALL_DESTINATION ${packageDir})
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${name}ConfigVersion.cmake
                                   VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}Config.cmake ${CMAKE_CURRENT_BINARY_DIR}/${name}ConfigVersion.cmake
          DESTINATION ${packageDir})
endfunction()
