# What `cmake --install` puts where: the program, its board library in a
# private directory, the manual page, the bash completion, the example field
# files, the board documentation, the copyright and the changelog.
include(GNUInstallDirs)

# libkxdll.so is the program's own plug-in, not a library for other programs,
# so it goes to a directory of its own below the multiarch library directory,
# where the dynamic linker's search path and ldconfig never look. The path is
# spelled out rather than taken from CMAKE_INSTALL_LIBDIR: GNUInstallDirs adds
# the multiarch part only for the prefix /usr, and the package must not depend
# on the prefix the tree was configured with.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(cardstamp_library_dir lib/${CMAKE_LIBRARY_ARCHITECTURE}/cardstamp)
else()
  set(cardstamp_library_dir lib/cardstamp)
endif()

# A run path relative to the program keeps the installed tree movable: under
# a staging DESTDIR, a --prefix chosen at install time or the package's /usr
# the program finds the libkxdll.so that was installed with it. RUNPATH, not
# RPATH, so that LD_LIBRARY_PATH can still put another board library first.
#
# No entry may lead out of the program's own folder but in the installed
# tree: a copy of the program in a folder that others share (/tmp/x/), with
# ../lib/<multiarch>/cardstamp in its run path, would load a library that
# anyone could put in /tmp/lib/. So the build tree's program, which has
# libkxdll.so beside it and is the one to copy with it (as the real-kernel
# stage's guests do), carries $ORIGIN alone, and the installed program only
# the path to its library: it is linked a second time, from the same
# objects, for the install. The build tree's run path is never rewritten at
# install time: CMake would pad it with empty entries to make room, each of
# which is the directory the program is started in.
file(RELATIVE_PATH cardstamp_library_from_program
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${cardstamp_library_dir})
add_executable(cardstamp_installed)
cardstamp_build_flags(cardstamp_installed)
target_link_libraries(cardstamp_installed PRIVATE cardstamp_main)
set_target_properties(cardstamp_installed PROPERTIES
  OUTPUT_NAME cardstamp
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/installed
  INSTALL_RPATH "$ORIGIN/${cardstamp_library_from_program}")
# Each is linked with its own run path and nothing else: not even the build
# tree's absolute library folder, which CMake would add to a build run path.
set_target_properties(cardstamp PROPERTIES INSTALL_RPATH "$ORIGIN")
foreach(program cardstamp cardstamp_installed)
  set_target_properties(${program} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
  target_link_options(${program} PRIVATE "LINKER:--enable-new-dtags")
endforeach()

install(TARGETS cardstamp_installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kxdll LIBRARY DESTINATION ${cardstamp_library_dir})

# Debian wants manual pages and changelogs compressed; readers take them
# either way. -n keeps the name and time stamp out of the gzip header, so the
# package is the same from one build to the next.
find_program(CARDSTAMP_GZIP gzip REQUIRED)
function(cardstamp_install_compressed source name destination)
  set(compressed ${PROJECT_BINARY_DIR}/compressed/${name})
  add_custom_command(
    OUTPUT ${compressed}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${compressed}
    COMMAND ${CARDSTAMP_GZIP} -9nf ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(compressed_${name} ALL DEPENDS ${compressed}.gz)
  install(FILES ${compressed}.gz DESTINATION ${destination})
endfunction()

cardstamp_install_compressed(${PROJECT_SOURCE_DIR}/man/cardstamp.1 cardstamp.1
  ${CMAKE_INSTALL_MANDIR}/man1)
cardstamp_install_compressed(${PROJECT_SOURCE_DIR}/debian/changelog changelog
  ${CMAKE_INSTALL_DOCDIR})

install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# bash-completion loads a command's completion from this directory on first
# use.
install(FILES ${PROJECT_SOURCE_DIR}/completion/cardstamp
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)

# The folder is read when installing, so a field file added to examples/ is
# installed without touching this file.
if(EXISTS ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
    DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
endif()

# The board directory's full description, to which the manual page refers.
install(FILES ${PROJECT_SOURCE_DIR}/docs/board.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
