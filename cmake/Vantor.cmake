# Shared compiler settings and helpers for every target of the suite.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Werror -g)
# Libraries export only what they mark; everything else stays private.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(VANTOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VANTOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (CXX=clang++)")
  endif()
  # -O1 keeps the sanitizers' reports readable while running the targets several times
  # faster than an unoptimised build, which is what bounds a long fuzz run.
  add_compile_options(-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# vantor_origin_rpath(TARGET)
# The suite's programs and libraries sit side by side in build/bin as they do in the
# install folder, so $ORIGIN alone finds them in both. Linking the build tree with the
# install path also keeps CMake from padding the build path with ':' for the later
# rewrite: an empty entry, which the loader takes as the working folder and searches
# (with every hardware-capability subfolder) for each library before the system's.
function(vantor_origin_rpath name)
  set_target_properties(${name} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# vantor_library(NAME SHARED|STATIC SOURCES ... [LIBS ...])
# A library of the suite, installed beside the programs.
function(vantor_library name kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} PUBLIC ${ARG_PUBLIC_LIBS})
  if(kind STREQUAL "SHARED")
    install(TARGETS ${name} LIBRARY DESTINATION ${VANTOR_INSTALL_DIR})
    vantor_origin_rpath(${name})
  endif()
endfunction()

# vantor_program(NAME SOURCES ... [LIBS ...])
# A program of the suite: installed in lib/vantor with a launcher in bin/.
function(vantor_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  install(TARGETS ${name} RUNTIME DESTINATION ${VANTOR_INSTALL_DIR})
  vantor_origin_rpath(${name})
  # The launcher is a relative link made in the build tree and installed as a file, so
  # that it is listed in install_manifest.txt and removed with the rest.
  set(launcher ${CMAKE_BINARY_DIR}/launchers/${name})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launchers)
  file(CREATE_LINK ../${VANTOR_INSTALL_DIR}/${name} ${launcher} SYMBOLIC)
  install(FILES ${launcher} DESTINATION bin)
endfunction()

# vantor_time_limit(SECONDS OUT): a test's time limit, given for the normal build; the
# sanitizer build runs whole programs about three times slower, and a machine busy with
# other builds slower still.
function(vantor_time_limit seconds out)
  if(VANTOR_SANITIZE)
    math(EXPR seconds "${seconds} * 3")
  endif()
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()

# vantor_test(NAME SOURCES ... [LIBS ...])
# A GoogleTest executable registered with ctest.
function(vantor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # No test reaches a real keyboard unless it asks for it in its own environment.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "VANTOR_HID_REAL_DEVICES=refuse")
endfunction()

# vantor_fuzzer(NAME SOURCES ... [LIBS ...])
function(vantor_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
endfunction()

# vantor_benchmark(NAME SOURCES ... [LIBS ...])
function(vantor_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
