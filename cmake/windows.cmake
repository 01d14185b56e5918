# The Windows build (cmake/mingw-w64-x86_64.cmake): cardstamp.exe and
# kxdll.dll, which need nothing but Windows itself.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(FATAL_ERROR "cardstamp builds for 64-bit Windows only: a 64-bit cardstamp.exe "
                      "cannot load a 32-bit kxdll.dll")
endif()

# Vista's API at least (GetFinalPathNameByHandleW); printf as C99 says it
# (%zu), not as the old Windows C library does.
add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX __USE_MINGW_ANSI_STDIO=1)
# The MinGW run-time linked in: with the -posix compiler, -static-libgcc and
# -static-libstdc++ alone would still import libwinpthread-1.dll.
add_link_options(-static)

# GoogleTest from Debian's googletest sources, with its targets under the
# names find_package(GTest) gives.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
function(cardstamp_windows_googletest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()
