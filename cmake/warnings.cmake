# The compile and link flags of the project's own targets, as INTERFACE
# targets that each target links (cardstamp_build_flags below picks them).
option(CARDSTAMP_WERROR "Treat compiler warnings as errors (CI turns it on)" OFF)

if(CARDSTAMP_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "CARDSTAMP_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

add_library(cardstamp_warnings INTERFACE)
target_compile_options(cardstamp_warnings INTERFACE -Wall -Wextra -Wconversion -Wsign-conversion)
if(CARDSTAMP_WERROR)
  target_compile_options(cardstamp_warnings INTERFACE -Werror)
endif()
# GCC 12 reports false -Wrestrict positives inside std::string concatenation
# when optimising (fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(cardstamp_warnings INTERFACE -Wno-restrict)
endif()

# Not for tests, whose fixtures and table rows reuse the names of what they test.
add_library(cardstamp_shadow_warnings INTERFACE)
target_compile_options(cardstamp_shadow_warnings INTERFACE -Wshadow)

add_library(cardstamp_sanitizers INTERFACE)
if(CARDSTAMP_SANITIZE)
  target_compile_options(cardstamp_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(cardstamp_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Coverage instrumentation for the code under fuzzing; the fuzz targets add
# the driver.
add_library(cardstamp_fuzz_coverage INTERFACE)
if(CARDSTAMP_FUZZ)
  target_compile_options(cardstamp_fuzz_coverage INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Links target privately to the flags above: the warnings (-Wshadow unless
# TEST), and the sanitizers and fuzzing coverage of this build unless
# UNSANITIZED (a library preloaded into programs built either way).
function(cardstamp_build_flags target)
  cmake_parse_arguments(FLAGS "TEST;UNSANITIZED" "" "" ${ARGN})
  target_link_libraries(${target} PRIVATE cardstamp_warnings)
  if(NOT FLAGS_TEST)
    target_link_libraries(${target} PRIVATE cardstamp_shadow_warnings)
  endif()
  if(NOT FLAGS_UNSANITIZED)
    target_link_libraries(${target} PRIVATE cardstamp_sanitizers cardstamp_fuzz_coverage)
  endif()
endfunction()
