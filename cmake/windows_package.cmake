# The Windows ZIP, made by `cpack -G ZIP` (the default here) in the build
# tree: cardstamp-VERSION-win64.zip with one folder holding the program and
# its board library side by side, where Windows finds the DLL first, the
# operators' README.txt (CR LF, as Notepad shows it everywhere), the manual
# cardstamp.html rendered from the man page by mandoc, the example field
# files, the board documentation and the copyright.
find_program(MANDOC mandoc REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/docs/windows-readme.txt ${PROJECT_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/cardstamp.html
  COMMAND ${MANDOC} -T html -W warning,stop ${PROJECT_SOURCE_DIR}/man/cardstamp.1
          > ${PROJECT_BINARY_DIR}/cardstamp.html
  DEPENDS ${PROJECT_SOURCE_DIR}/man/cardstamp.1
  COMMENT "Rendering the manual as cardstamp.html")
add_custom_target(manual_html ALL DEPENDS ${PROJECT_BINARY_DIR}/cardstamp.html)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/cardstamp.html DESTINATION .)
install(TARGETS cardstamp RUNTIME DESTINATION .)
install(TARGETS kxdll RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
install(FILES ${PROJECT_SOURCE_DIR}/docs/board.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION . RENAME copyright.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME cardstamp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
# Operators get no debugging symbols.
set(CPACK_STRIP_FILES ON)
include(CPack)
