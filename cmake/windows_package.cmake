# The Windows ZIP, made by `cpack -G ZIP` (the default here) in the build
# tree: cardstamp-VERSION-win64.zip with one folder holding the program and
# its board library side by side, where Windows finds the DLL first, the
# example field files, the board documentation and the copyright.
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
