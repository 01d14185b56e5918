# Fails unless LIBRARY exports exactly the twelve Kx* operations.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
set(expected
  KxBoardConfigureDllEventCallback KxBoardConfigureGuiChangeCallback KxBoardEnum
  KxBoardGetDutEEPROMType KxBoardReadCypressEEPROM KxBoardReadDutEEPROM KxBoardReadI2CDEVICE
  KxBoardShutdown KxBoardWriteCypressEEPROM KxBoardWriteDutEEPROM KxBoardWriteI2CDEVICE
  KxDebugModuleModifyAll)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "libkxdll.so exports:\n${symbols}")
endif()
