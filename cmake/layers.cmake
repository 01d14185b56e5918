# The house in layers: each folder, then the folders below it that it may
# include and link. The board library's folders stand as layers of their own:
# its two backends, board/file_board/ and the I2C bus (board/i2c_core/ and
# the adapters on it), stand on the interface they implement, board/backend/,
# and never include each other; only the frame, board/, holds them both. Both the modules' links (cmake/module.cmake) and the
# include check (tests/layers/check_includes.cmake) read this one list.
set(cardstamp_layers
  "text:"
  "files:"
  "records:"
  "ipmi:text"
  "board/backend:files text"
  "board/file_board:board/backend files records text"
  "board/i2c_core:board/backend files text"
  "board/linux_i2c:board/i2c_core board/backend files text"
  "board/settings:board/linux_i2c board/i2c_core board/backend files text"
  "board:board/settings board/file_board board/linux_i2c board/i2c_core board/backend files records text"
  "io:files text"
  "cypress:io records board text"
  "dut:io records ipmi board text"
  "i2c:io board text"
  "app:io cypress dut i2c ipmi board files records text")

# The folders above board/ reach the board library only as the shared
# library they load, through board/kxdll.h: they link it, not its core.
set(cardstamp_layer_library_board kxdll)

# cardstamp_layer_folders lists the layers' folders, cardstamp_below_FOLDER
# the folders below one.
set(cardstamp_layer_folders)
foreach(layer IN LISTS cardstamp_layers)
  string(REGEX MATCH "^([^:]+):(.*)$" layer_parts "${layer}")
  list(APPEND cardstamp_layer_folders ${CMAKE_MATCH_1})
  separate_arguments(cardstamp_below_${CMAKE_MATCH_1} UNIX_COMMAND "${CMAKE_MATCH_2}")
endforeach()
unset(layer_parts)
