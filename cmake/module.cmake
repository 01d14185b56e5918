# One subsystem folder is one static library made of its *.cc files. Beside the
# code sit foo_test.cc (a GoogleTest executable each), foo_fuzz.cc (a libFuzzer
# target each, with an optional seed corpus in foo_fuzz_corpus/) and
# foo_bench.cc (a Google Benchmark executable each, built but never run by the
# tests). Where the systems differ, foo-posix.cc and foo-win32.cc hold one
# system's part each, and only the one of the system built for is compiled.
# Every test runs on every system but those of foo-posix_test.cc and
# foo-win32_test.cc, which run on their system alone: the one way to keep a
# test off Windows, and such a file says at its top why it needs its system.
#
#   cardstamp_module(NAME [EXCLUDE file.cc...] [TEST_DEPS "stem...: target..."...])
#
# A folder of the house is named for itself, a layer of cmake/layers.cmake,
# and its library links the libraries of the layers below it; test code under
# tests/ names a module of its own and links nothing of the house. The
# folder's targets share its name: the library cardstamp_NAME, the
# executables NAME_STEM (NAME_foo_test for foo_test.cc), and in CTest the
# tests NAME.SUITE.TEST. Each TEST_DEPS entry names, by their file stems
# (foo_test, foo_bench), some of the folder's tests, fuzz targets or
# benchmarks, and after the colon what they link besides the library.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

if(WIN32)
  set(cardstamp_other_platform posix)
else()
  set(cardstamp_other_platform win32)
endif()

function(cardstamp_module name)
  cmake_parse_arguments(MODULE "" "" "EXCLUDE;TEST_DEPS" ${ARGN})
  # A subfolder's layer (board/settings) names its targets with "_" for "/"
  # (cardstamp_board_settings, board_settings_foo_test) and its tests with "."
  # (board.settings.*).
  set(layer ${name})
  string(REPLACE "/" "_" name ${layer})
  string(REPLACE "/" "." test_prefix ${layer})
  set(library cardstamp_${name})
  set(deps)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(layer IN_LIST cardstamp_layer_folders)
    if(NOT folder STREQUAL layer)
      message(FATAL_ERROR
        "cardstamp_module(${layer}) in ${folder}/: the layer ${layer} is the folder ${layer}/")
    endif()
    foreach(below IN LISTS cardstamp_below_${layer})
      if(below IN_LIST cardstamp_unbuilt_layers)
        continue()  # a bus kind that does not build on this system
      elseif(DEFINED cardstamp_layer_library_${below})
        list(APPEND deps ${cardstamp_layer_library_${below}})
      else()
        string(REPLACE "/" "_" below_name ${below})
        list(APPEND deps cardstamp_${below_name})
      endif()
    endforeach()
  elseif(NOT folder MATCHES "^tests/")
    message(FATAL_ERROR "cardstamp_module(${layer}) in ${folder}/: no layer of cmake/layers.cmake")
  endif()

  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  set(sources ${all_sources})
  list(FILTER sources EXCLUDE REGEX "_(test|fuzz|bench)\\.cc$")
  list(FILTER sources EXCLUDE REGEX "-${cardstamp_other_platform}\\.cc$")
  foreach(excluded IN LISTS MODULE_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()

  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${library} PUBLIC ${deps})
  set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  cardstamp_build_flags(${library})

  set(tests)
  if(BUILD_TESTING)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
    # foo-win32_test.cc runs on Windows alone, foo-posix_test.cc on POSIX
    # systems alone: the one way a test stays off Windows.
    list(FILTER tests EXCLUDE REGEX "-${cardstamp_other_platform}_test\\.cc$")
  endif()
  foreach(test IN LISTS tests)
    get_filename_component(stem ${test} NAME_WE)
    set(target ${name}_${stem})
    add_executable(${target} ${test})
    target_link_libraries(${target} PRIVATE ${library} GTest::gmock GTest::gtest_main)
    cardstamp_build_flags(${target} TEST)
    target_compile_definitions(${target} PRIVATE
      CARDSTAMP_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      CARDSTAMP_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # Parameter values make unstable names (struct padding); indexes are stable.
    gtest_discover_tests(${target} TEST_PREFIX "${test_prefix}." DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES)
  endforeach()

  if(CARDSTAMP_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cc)
    foreach(fuzzer IN LISTS fuzzers)
      get_filename_component(stem ${fuzzer} NAME_WE)
      add_executable(${name}_${stem} ${fuzzer})
      target_compile_options(${name}_${stem} PRIVATE -fsanitize=fuzzer)
      target_link_options(${name}_${stem} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${name}_${stem} PRIVATE ${library})
      cardstamp_build_flags(${name}_${stem})
      set_property(GLOBAL APPEND PROPERTY CARDSTAMP_FUZZERS
        "${name}_${stem}=${CMAKE_CURRENT_SOURCE_DIR}/${stem}_corpus")
    endforeach()
  endif()

  if(benchmark_FOUND)
    file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cc)
    foreach(bench IN LISTS benches)
      get_filename_component(stem ${bench} NAME_WE)
      add_executable(${name}_${stem} ${bench})
      target_link_libraries(${name}_${stem} PRIVATE ${library} benchmark::benchmark_main)
      cardstamp_build_flags(${name}_${stem})
    endforeach()
  endif()

  # A stem must name a file of the folder; its target exists only in the
  # builds that make it (tests, fuzzing, benchmarks).
  foreach(entry IN LISTS MODULE_TEST_DEPS)
    if(NOT entry MATCHES "^([^:]+):(.+)$")
      message(FATAL_ERROR
        "cardstamp_module(${name}): TEST_DEPS \"${entry}\" is not \"stem...: target...\"")
    endif()
    separate_arguments(stems UNIX_COMMAND "${CMAKE_MATCH_1}")
    separate_arguments(targets UNIX_COMMAND "${CMAKE_MATCH_2}")
    foreach(stem IN LISTS stems)
      if(NOT stem MATCHES "_(test|fuzz|bench)$"
         OR NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cc)
        message(FATAL_ERROR "cardstamp_module(${name}): TEST_DEPS names ${stem}, "
                            "no test, fuzz target or benchmark of ${folder}/")
      endif()
      if(TARGET ${name}_${stem})
        target_link_libraries(${name}_${stem} PRIVATE ${targets})
      endif()
    endforeach()
  endforeach()
endfunction()

# With CARDSTAMP_FUZZ, the target "fuzzers" builds every fuzz target and
# fuzzers.txt lists each as NAME=SEED_CORPUS_DIR for the bounded CI run.
function(cardstamp_fuzzers)
  if(NOT CARDSTAMP_FUZZ)
    return()
  endif()
  get_property(entries GLOBAL PROPERTY CARDSTAMP_FUZZERS)
  set(names)
  set(text "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "=.*" "" target ${entry})
    list(APPEND names ${target})
    string(APPEND text "${entry}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/fuzzers.txt "${text}")
  add_custom_target(fuzzers DEPENDS ${names})
endfunction()
