# What `cmake --install` puts where: the program, the board library in the
# library directory, the manual page, the example field files and the board
# documentation.
include(GNUInstallDirs)

# A run path relative to the program keeps the installed tree movable: under
# a staging DESTDIR, a --prefix chosen at install time or the package's /usr
# the program finds the libkxdll.so that was installed with it. RUNPATH, not
# RPATH, so that LD_LIBRARY_PATH can still put another board library first.
set_target_properties(cardstamp PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
target_link_options(cardstamp PRIVATE "LINKER:--enable-new-dtags")

install(TARGETS cardstamp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kxdll LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# Debian wants manual pages compressed; man reads them either way. -n keeps
# the name and time stamp out of the gzip header, so the package is the same
# from one build to the next.
find_program(CARDSTAMP_GZIP gzip REQUIRED)
set(cardstamp_man_page ${PROJECT_BINARY_DIR}/man/cardstamp.1)
add_custom_command(
  OUTPUT ${cardstamp_man_page}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/cardstamp.1 ${cardstamp_man_page}
  COMMAND ${CARDSTAMP_GZIP} -9nf ${cardstamp_man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/man/cardstamp.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(cardstamp_man_page ALL DEPENDS ${cardstamp_man_page}.gz)
install(FILES ${cardstamp_man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The folder is read when installing, so a field file added to examples/ is
# installed without touching this file.
if(EXISTS ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
    DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
endif()

# The board directory's full description, to which the manual page refers.
install(FILES ${PROJECT_SOURCE_DIR}/docs/board.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
