/*
 * Owns and accepts every value without looking at it, so the kinds with narrower claims have to be
 * asked before this one.
 */
#include "board/linux_i2c/bus_kind.h"

#include "board/linux_i2c/i2c_dev_adapter.h"

const bus_kind linux_i2c_bus_kind = {
    .owns = [](std::string_view) { return true; },
    .valid = [](std::string_view) { return true; },
    .forms = "a bus device file (/dev/i2c-N)",
    .opener =
        [](const bus_request& request) {
          return i2c_dev_opener(request.folder.file(request.value),
                                request.folder.shown(request.value));
        },
};
