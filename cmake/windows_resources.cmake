# What Windows reads from the Windows build's files themselves: a version
# resource in cardstamp.exe and kxdll.dll (Explorer's properties: file
# version, product name), and the program's manifest
# (cmake/windows/cardstamp.exe.manifest).
set(CARDSTAMP_RC_VERSION ${PROJECT_VERSION}.0)
string(REPLACE "." "," CARDSTAMP_RC_NUMBERS ${CARDSTAMP_RC_VERSION})

function(cardstamp_version_resource target file type description)
  set(CARDSTAMP_RC_NAME ${target})
  set(CARDSTAMP_RC_FILE ${file})
  set(CARDSTAMP_RC_TYPE ${type})
  set(CARDSTAMP_RC_DESCRIPTION ${description})
  set(CARDSTAMP_RC_MANIFEST "")
  if(ARGC GREATER 4)
    # 1 and RT_MANIFEST (24): the manifest Windows reads when it starts the program.
    set(CARDSTAMP_RC_MANIFEST "1 24 \"${ARGV4}\"")
  endif()
  set(rc ${PROJECT_BINARY_DIR}/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

set(cardstamp_manifest ${PROJECT_BINARY_DIR}/windows/cardstamp.exe.manifest)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/cardstamp.exe.manifest ${cardstamp_manifest} @ONLY)
cardstamp_version_resource(cardstamp cardstamp.exe VFT_APP
  "Programs and shows the capture board's and the DUT board's EEPROMs" ${cardstamp_manifest})
cardstamp_version_resource(kxdll kxdll.dll VFT_DLL "cardstamp's board library, a simulated board")
