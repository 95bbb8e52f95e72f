# Shared build helpers.

set(VANTOREL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# vantorel_library(<target> SOURCES ... [DEPS ...])
# A static library for one folder; headers are included from the source root,
# so includes read as "platform/db/Database.h".
function(vantorel_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${VANTOREL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# vantorel_test(<target> SOURCES ... [DEPS ...])
# One GoogleTest program, run as one CTest test under the offscreen Qt platform.
function(vantorel_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VANTOREL_WARNINGS})
  target_link_libraries(${target} PRIVATE vt_test_support ${ARG_DEPS})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()

# vantorel_tests_in_folder(DEPS ...): one test program per test_*.cpp of the current folder.
function(vantorel_tests_in_folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${prefix}")
  foreach(test ${tests})
    get_filename_component(name ${test} NAME_WE)
    vantorel_test(${prefix}_${name} SOURCES ${test} DEPS ${ARG_DEPS})
  endforeach()
endfunction()

# vantorel_folder_library(<target> [DEPS ...]): a folder's library from every .cpp in it.
function(vantorel_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  vantorel_library(${target} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()
