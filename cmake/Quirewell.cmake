# Shared build rules: one INTERFACE target with the language level, warnings
# and Qt defines for every target, and small helpers for libraries, tests,
# end-to-end tests, benchmarks and fuzzers.

add_library(qw_options INTERFACE)
target_compile_features(qw_options INTERFACE cxx_std_20)
target_compile_options(qw_options INTERFACE
  -Wall -Wextra -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor)
if(QW_WERROR)
  target_compile_options(qw_options INTERFACE -Werror)
endif()
target_compile_definitions(qw_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_NO_CAST_FROM_BYTEARRAY QT_NO_FOREACH QT_NO_KEYWORDS
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_USE_QSTRINGBUILDER)
# Programs and the companion library record only the shared libraries they
# really call, so a start loads and relocates nothing it does not use (not
# every toolchain does this by default). The sanitizer runtimes keep theirs.
if(NOT QW_SANITIZE AND NOT QW_FUZZ)
  target_link_options(qw_options INTERFACE LINKER:--as-needed)
endif()
if(QW_SANITIZE)
  target_compile_options(qw_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(qw_options INTERFACE -fsanitize=address,undefined)
endif()
if(QW_FUZZ)
  # Every library gets coverage and sanitizers so the fuzzers see inside it.
  target_compile_options(qw_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(qw_options INTERFACE -fsanitize=address,undefined)
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The version header every target can include as "QuirewellVersion.h".
configure_file(${CMAKE_CURRENT_LIST_DIR}/QuirewellVersion.h.in ${CMAKE_BINARY_DIR}/generated/QuirewellVersion.h @ONLY)
target_include_directories(qw_options INTERFACE ${CMAKE_BINARY_DIR}/generated)

# qw_library(NAME [LINKS ...]): a static library of every .cpp/.h directly in
# the current folder (new files need no CMake edit). A folder without sources
# yet gives an INTERFACE target so that dependants still configure.
function(qw_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_link_libraries(${name} PUBLIC qw_options ${ARG_LINKS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE qw_options ${ARG_LINKS})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# qw_test(NAME SOURCES ... [LINKS ...] [GUI] [LABELS ...]): a Qt Test executable
# registered with CTest. GUI tests run on the offscreen platform.
function(qw_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qw_options Qt6::Test ${ARG_LINKS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QW_PROGRAM_DIR="${QW_PROGRAM_DIR}"
    QW_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen")
  if(NOT ARG_GUI)
    set(env "QT_QPA_PLATFORM=minimal")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env};QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()

# qw_e2e_test(NAME SCRIPT file.py [DEPENDS targets] [TIMEOUT s]): a Python
# script driving the real programs under Xvfb with the harness in tests/e2e.
function(qw_e2e_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "DEPENDS" ${ARGN})
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 240)
  endif()
  add_test(NAME ${name} COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SCRIPT})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS e2e
    ENVIRONMENT "QW_PROGRAM_DIR=${QW_PROGRAM_DIR};QW_BUILD_DIR=${CMAKE_BINARY_DIR};QW_SOURCE_DIR=${CMAKE_SOURCE_DIR};PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e;PYTHONDONTWRITEBYTECODE=1")
endfunction()

# qw_benchmark(NAME SOURCES ... [LINKS ...]): a Google Benchmark executable in
# build/bench/. Benchmarks are run by hand, never as pass/fail tests.
function(qw_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT QW_BENCH)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: ${name} skipped")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qw_options benchmark::benchmark ${ARG_LINKS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE QW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QW_PROGRAM_DIR="${QW_PROGRAM_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# qw_fuzzer(NAME SOURCES ... [LINKS ...] [FIXTURES dir ...]): a libFuzzer target
# exporting LLVMFuzzerTestOneInput. With QW_FUZZ (clang) it becomes
# build/fuzz/NAME; in every build it is also linked with a replay main and run
# by CTest over its inputs: the test fixture folders named (relative to the
# source root), its hand-written seeds in fuzz/seeds/NAME and the inputs that
# once failed in fuzz/corpus/NAME. build/fuzz/NAME.dirs lists those folders for
# scripts/fuzz.sh.
function(qw_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;FIXTURES" ${ARGN})
  add_executable(${name}_replay ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  target_link_libraries(${name}_replay PRIVATE qw_options ${ARG_LINKS})
  target_include_directories(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set(dirs)
  foreach(fixture ${ARG_FIXTURES})
    list(APPEND dirs ${CMAKE_SOURCE_DIR}/${fixture})
  endforeach()
  # Globbed so that a new seed or regression folder is picked up by the next build.
  file(GLOB input_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/fuzz/seeds/* ${CMAKE_SOURCE_DIR}/fuzz/corpus/*)
  foreach(dir ${input_dirs})
    get_filename_component(leaf ${dir} NAME)
    if(IS_DIRECTORY ${dir} AND leaf STREQUAL name)
      list(APPEND dirs ${dir})
    endif()
  endforeach()
  if(NOT dirs)
    message(FATAL_ERROR "fuzz target ${name} has no inputs to replay")
  endif()
  string(REPLACE ";" "\n" dir_lines "${dirs}")
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.dirs "${dir_lines}\n")
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${dirs})
  set_tests_properties(${name}_corpus PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=minimal" TIMEOUT 300 LABELS fuzz)
  if(QW_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE qw_options ${ARG_LINKS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endif()
endfunction()

# qw_add_subdirectories(): every direct subfolder that has a CMakeLists.txt.
function(qw_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
