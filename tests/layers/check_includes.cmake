# Fails, naming file and line, on any #include "..." of the project's own code
# that goes up or sideways in the house. Run as
#   cmake -DSOURCE_DIR=<top of the tree> -P check_includes.cmake
#
# Each folder may include itself and the folders below it in
# cmake/layers.cmake, nothing else; its tests, fuzz targets and benchmarks may
# also use the shared test support in tests/. A folder of the list that holds
# another (board/ and board/settings/) is its files alone: the inner folder
# is a layer of its own, and an include belongs to the longest folder of the
# list that starts its path. Outside board/ and its folders, the board
# library is known only by board/kxdll.h, and to tests also by its simulated
# board in a temporary directory, board/test_support.h, which the board's
# own folders' tests may use too; those folders may read board/kxdll.h.
cmake_minimum_required(VERSION 3.25)

include(${SOURCE_DIR}/cmake/layers.cmake)

foreach(folder IN LISTS cardstamp_layer_folders)
  set(allowed_${folder} ${folder} ${cardstamp_below_${folder}})
endforeach()

set(problems "")
foreach(folder IN LISTS cardstamp_layer_folders)
  file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cc)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\"")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      string(REGEX MATCH "^[^/]+" target_folder "${included}")
      foreach(candidate IN LISTS cardstamp_layer_folders)
        string(LENGTH "${candidate}" candidate_length)
        string(LENGTH "${target_folder}" target_length)
        if(included MATCHES "^${candidate}/[^/]+$" AND candidate_length GREATER target_length)
          set(target_folder ${candidate})
        endif()
      endforeach()
      set(allowed ${allowed_${folder}})
      set(board_headers board/kxdll.h)
      set(test_source FALSE)
      # foo_test.h: a fixture that the tests of foo share; test_support.h
      # and posix_test_support.h: what a folder's tests share.
      if(source MATCHES "_(test|fuzz|bench)\\.cc$|_test\\.h$|test_support\\.h$")
        set(test_source TRUE)
        list(APPEND allowed tests)
        list(APPEND board_headers board/test_support.h)
      endif()
      if(folder MATCHES "^board/" AND (included STREQUAL "board/kxdll.h" OR (test_source
         AND included STREQUAL "board/test_support.h")))
        # The board's own folders read the contract's header as every folder
        # may, and their tests share the frame's simulated board.
      elseif(NOT target_folder IN_LIST allowed)
        string(APPEND problems "${source}:${number}: ${folder}/ may not include ${included}\n")
      elseif(target_folder MATCHES "^board(/|$)" AND NOT folder MATCHES "^board(/|$)"
             AND NOT included IN_LIST board_headers)
        list(JOIN board_headers " or " board_names)
        string(APPEND problems
          "${source}:${number}: outside board/ only ${board_names} may be included, not ${included}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the layers:\n${problems}")
endif()
