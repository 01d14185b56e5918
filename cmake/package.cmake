# The Debian package, built from the install rules by `cpack -G DEB` in the
# build tree: cardstamp_<version>_<arch>.deb.
set(CARDSTAMP_PACKAGE_MAINTAINER "cardstamp maintainers <cardstamp@maintainers.invalid>"
  CACHE STRING "Maintainer field of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cardstamp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The changelog's newest entry, on top, is the version the package carries.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog cardstamp_changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^cardstamp \\(([^)]*)\\)" cardstamp_changelog_entry "${cardstamp_changelog_head}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog starts with \"${cardstamp_changelog_head}\": "
    "add an entry for version ${PROJECT_VERSION} on top")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
set(CPACK_PACKAGE_CONTACT ${CARDSTAMP_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "program and dump the EEPROMs of a USB data-capture board and its DUT board")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Operators get no debugging symbols.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CARDSTAMP_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary in front and indents the text as Debian's control
# file wants it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
cardstamp is the console tool of the production line and of service for a
USB data-capture board and the board under test (DUT) plugged into it. It
programs and dumps the capture board's Cypress configuration EEPROM and the
DUT board's identification EEPROM (a tagged layout, or IPMI FRU information
on FMC cards) from field=value text files, writes DUT EEPROM image files for
all-in-one boards, and reads, writes and saves the bytes of any I2C device
on the board.

The package holds the program, its board-access library libkxdll.so with
its documentation, the manual page, the bash completion and example field
files.")

# The dependencies come from dpkg-shlibdeps: the program's own libkxdll.so is
# found in the package through the program's $ORIGIN run path, so only the C
# and C++ run-time libraries remain.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# No shlibs file and no maintainer scripts: the private libkxdll.so offers
# nothing to link against, and CPack adds its ldconfig calls only for a
# library in or one directory below usr/lib, which the multiarch private
# directory is not.

include(CPack)
