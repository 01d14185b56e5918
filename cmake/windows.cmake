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

# The unit tests that make sense on Windows: the folders whose tests use no
# POSIX calls of their own, and files/, whose fixture is portable
# (files/test_support.h) and whose POSIX-only tests are in foo-posix_test.cc
# files; those above the I2C adapter run on its in-memory fake.
set(cardstamp_windows_test_folders text records ipmi io eeprom cypress dut i2c files
    board_backend board_file_board board_i2c_core board_usb_hid board_mcp2221 board_settings)
# Of those, the tests that start programs (ipmi-fru, fork), set the
# environment with POSIX calls or make files with them run on Linux alone.
set(cardstamp_windows_skipped_tests
  cypress/cypress_eeprom_layout_test dut/dut_eeprom_layout_test i2c/commands_test
  ipmi/clock_test ipmi/field_text_test ipmi/writer_witness_test
  io/output_file_test
  # FIFOs, /dev/zero and /dev/null, O_NONBLOCK.
  files/checked_open_test
  # /dev/null, sysfs, owners, modes and sticky folders.
  files/destination_test
  # Links to /dev/zero and /dev/full, FIFOs, modes, owners and another
  # process (fork).
  board/file_board/eeprom_file_store_test
  # The POSIX homes (getpwuid, XDG); board_directory-win32_test is Windows'.
  board/settings/board_directory_test
  # Mostly the Linux bus settings, which this build refuses; FIFOs.
  board/settings/settings_test)
