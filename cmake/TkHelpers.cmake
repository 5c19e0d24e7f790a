# Shared build helpers: folder libraries, test suites and benchmarks all take their sources by glob,
# so adding a file to a folder needs no edit here.

find_program(TK_CCACHE ccache)
if(TK_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime ${TK_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# tk_add_folder_library(<target> [SHARED|STATIC] LIBS <libs...>)
# Builds every .cpp/.h under the calling folder into <target>; the folder is the include root.
# No precompiled headers: loading a header of all of QtCore and QtGui (a quarter of a gigabyte) cost each
# compile more than parsing what it includes, and it hid the Qt headers a file forgot to include.
function(tk_add_folder_library target)
  cmake_parse_arguments(ARG "SHARED;STATIC" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT srcs)
    return()
  endif()
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  endif()
  add_library(${target} ${kind} ${srcs})
  tk_rerun_moc_on_new_sources(${target} "${srcs}")
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# The moc step of an existing build only re-runs when a file it already read changes, so a header the glob
# adds would never be moc'ed (undefined vtables at link time). When the list differs from the last configure,
# drop the step's stamp so it runs again.
function(tk_rerun_moc_on_new_sources target srcs)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${srcs}")
    file(WRITE ${list_file} "${srcs}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# tk_add_test_suite(<folder> [QT] LIBS <libs...>)
# One GoogleTest executable per folder from tests/<folder>/*.cpp; QT gives it a main with a QApplication.
# XVFB runs its tests on their own X servers with Mesa's OpenGL, for suites that draw with OpenGL.
# CTest lists a suite's tests when it runs them, not at build time, and every test case is a test of its own; a
# listing needs no X server, so neither a build nor a test run waits for one to start on a busy machine.
function(tk_add_test_suite folder)
  cmake_parse_arguments(ARG "QT;XVFB" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.qrc)
  if(NOT srcs)
    return()
  endif()
  foreach(lib IN LISTS ARG_LIBS)
    if(lib MATCHES "^tk_" AND NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  set(exe test_${folder})
  add_executable(${exe} ${srcs})
  tk_rerun_moc_on_new_sources(${exe} "${srcs}")
  if(ARG_QT)
    target_link_libraries(${exe} PRIVATE tk_test_main_qt)
  else()
    target_link_libraries(${exe} PRIVATE tk_test_main)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
  # A unity build pastes test files into one source, so GCC takes their fixtures in unnamed namespaces for
  # header types and warns on every test derived from one.
  target_compile_options(${exe} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  target_compile_definitions(${exe} PRIVATE
    TK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data"
    TK_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output/${folder}"
    TK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(platform offscreen)
  if(ARG_XVFB)
    set(platform xcb)
    # Each test gets its own X server whose display number the server chose, so parallel tests never share one.
    set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/tools/xvfb_suite.sh")
  endif()
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# tk_add_bench(<folder> LIBS <libs...>): bench/<folder>/*.cpp → bench_<folder>.
function(tk_add_bench folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(bench_${folder} ${srcs})
  # One main for all the benchmark files of a folder.
  target_link_libraries(bench_${folder} PRIVATE benchmark::benchmark_main ${ARG_LIBS})
  # The test doubles of the view and painter serve the benchmarks too.
  target_include_directories(bench_${folder} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common ${CMAKE_CURRENT_SOURCE_DIR}/common)
endfunction()
