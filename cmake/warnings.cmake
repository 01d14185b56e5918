add_compile_options(-Wall -Wextra -Werror)

if(CARDSTAMP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(CARDSTAMP_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "CARDSTAMP_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

if(CARDSTAMP_FUZZ)
  # Coverage instrumentation for the libraries; the fuzz targets add the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# GCC 12 reports false -Wrestrict positives inside std::string concatenation
# when optimising (fixed in GCC 13); they would fail every Release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
