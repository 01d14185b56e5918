# One subsystem folder is one static library made of its *.cc files. Beside the
# code sit foo_test.cc (a GoogleTest executable each), foo_fuzz.cc (a libFuzzer
# target each, with an optional seed corpus in foo_fuzz_corpus/) and
# foo_bench.cc (a Google Benchmark executable each, built but never run by the
# tests).
function(cardstamp_module name)
  cmake_parse_arguments(MODULE "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  set(sources ${all_sources})
  list(FILTER sources EXCLUDE REGEX "_(test|fuzz|bench)\\.cc$")
  foreach(excluded IN LISTS MODULE_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${MODULE_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  cardstamp_build_flags(${name})

  set(tests)
  if(BUILD_TESTING)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  endif()
  foreach(test IN LISTS tests)
    get_filename_component(stem ${test} NAME_WE)
    set(target ${name}_${stem})
    add_executable(${target} ${test})
    target_link_libraries(${target} PRIVATE ${name} GTest::gmock GTest::gtest_main)
    cardstamp_build_flags(${target} TEST)
    target_compile_definitions(${target} PRIVATE
      CARDSTAMP_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      CARDSTAMP_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # Parameter values make unstable names (struct padding); indexes are stable.
    gtest_discover_tests(${target} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES)
  endforeach()

  if(CARDSTAMP_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cc)
    foreach(fuzzer IN LISTS fuzzers)
      get_filename_component(stem ${fuzzer} NAME_WE)
      add_executable(${name}_${stem} ${fuzzer})
      target_compile_options(${name}_${stem} PRIVATE -fsanitize=fuzzer)
      target_link_options(${name}_${stem} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${name}_${stem} PRIVATE ${name})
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
      target_link_libraries(${name}_${stem} PRIVATE ${name} benchmark::benchmark_main)
      cardstamp_build_flags(${name}_${stem})
    endforeach()
  endif()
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
