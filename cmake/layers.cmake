# The house in layers: each folder, then the folders below it that it may
# include and link. The board library's folders stand as layers of their own:
# its two backends, board/file_board/ and the I2C bus (board/i2c_core/ and
# the adapters on it), stand on the interface they implement, board/backend/,
# and never include each other; only the frame, board/, holds them both. Both
# the modules' links (cmake/module.cmake) and the include check
# (tests/layers/check_includes.cmake) read this one list, and the bus kinds
# below.
set(cardstamp_layers
  "text:"
  "files:"
  "records:"
  "ipmi:text"
  "board/backend:files text"
  "board/file_board:board/backend files records text"
  "board/i2c_core:board/backend files text"
  "board/usb_hid:board/backend files text"
  "board/settings:board/i2c_core board/backend files text"
  "board:board/settings board/file_board board/i2c_core board/backend files records text"
  "io:files text"
  "eeprom:io records board text"
  "cypress:eeprom io records board text"
  "dut:eeprom io records ipmi board text"
  "i2c:io files board text"
  "app:eeprom io cypress dut i2c ipmi board files records text")

# The kinds of I2C bus that board.txt's i2c_bus names (board/i2c_core/bus_kind.h),
# one entry each, in the order a value is matched: the folder that holds the
# kind, a layer of its own, the folders below it, and the systems it builds on
# (as CMAKE_SYSTEM_NAME names them). The folder's bus_kind.h declares the
# entry itself, FOLDER_bus_kind (linux_i2c_bus_kind): the values it owns and how
# its adapter opens. The i2c-dev bus comes last, taking every value the others
# leave. A system builds only the kinds that build on it; board/settings/ and
# board/ stand on those.
set(cardstamp_bus_kinds
  "board/mcp2221:board/linux_i2c board/usb_hid board/i2c_core board/backend files text:Linux Windows"
  "board/linux_i2c:board/usb_hid board/i2c_core board/backend files text:Linux")

# The folders above board/ reach the board library only as the shared
# library they load, through board/kxdll.h: they link it, not its core.
set(cardstamp_layer_library_board kxdll)

# cardstamp_bus_kind_folders lists the kinds' folders, cardstamp_built_bus_kinds
# those this system builds, and cardstamp_unbuilt_layers the others.
set(cardstamp_bus_kind_folders)
set(cardstamp_built_bus_kinds)
set(cardstamp_unbuilt_layers)
foreach(kind IN LISTS cardstamp_bus_kinds)
  string(REGEX MATCH "^([^:]+):([^:]*):(.*)$" kind_parts "${kind}")
  list(APPEND cardstamp_layers "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
  list(APPEND cardstamp_bus_kind_folders ${CMAKE_MATCH_1})
  separate_arguments(kind_systems UNIX_COMMAND "${CMAKE_MATCH_3}")
  if(CMAKE_SYSTEM_NAME IN_LIST kind_systems)
    list(APPEND cardstamp_built_bus_kinds ${CMAKE_MATCH_1})
  else()
    list(APPEND cardstamp_unbuilt_layers ${CMAKE_MATCH_1})
  endif()
endforeach()
unset(kind_parts)
unset(kind_systems)

# cardstamp_layer_folders lists the layers' folders, cardstamp_below_FOLDER
# the folders below one.
set(cardstamp_layer_folders)
foreach(layer IN LISTS cardstamp_layers)
  string(REGEX MATCH "^([^:]+):(.*)$" layer_parts "${layer}")
  list(APPEND cardstamp_layer_folders ${CMAKE_MATCH_1})
  separate_arguments(cardstamp_below_${CMAKE_MATCH_1} UNIX_COMMAND "${CMAKE_MATCH_2}")
endforeach()
unset(layer_parts)
list(APPEND cardstamp_below_board/settings ${cardstamp_bus_kind_folders})
list(APPEND cardstamp_below_board ${cardstamp_bus_kind_folders})
