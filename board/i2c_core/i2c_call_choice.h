// Which calls of an I2C adapter move a transfer's bytes, chosen
// from the board's i2c_transfers setting and the functions the adapter
// reports, never by trying them. The EEPROMs and the I2C devices on the bus
// choose here alike; each says what its SMBus calls need, and then only how
// it cuts a transfer into them.
//
// auto takes plain I2C where the adapter has it (or where SMBus cannot serve
// at all), else the best SMBus reads, and never writes over SMBus: a PC's
// SMBus carries the memory modules' EEPROMs, and a write there must be asked
// for.
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_CALL_CHOICE_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_CALL_CHOICE_H

#include <string_view>

#include "board/backend/board_failure.h"
#include "board/i2c_core/i2c_adapter.h"
#include "board/i2c_core/i2c_transfer_kind.h"

enum class i2c_call_set {
  i2c,          // one plain I2C transaction
  smbus_block,  // SMBus I2C block calls
  smbus_byte,   // SMBus calls of one byte (or one register) each
};

// The adapter functions (i2c_func_* bits) that one user's SMBus calls need.
struct smbus_needs {
  uint32_t block_read = 0;  // 0: no block read serves it (an SMBus byte read does)
  uint32_t block_write = 0;
  uint32_t byte_read = 0;
  uint32_t byte_write = 0;
  // Why no SMBus call can serve it at all, or empty.
  std::string_view impossible{};
};

// Which directions a transfer takes: an EEPROM's write reads its bytes back.
struct i2c_directions {
  bool read = false;
  bool write = false;
};

struct i2c_calls {
  i2c_call_set reads = i2c_call_set::i2c;
  i2c_call_set writes = i2c_call_set::i2c;
};

// Chooses into calls; fails with the line that says what the adapter lacks,
// or why the setting cannot serve.
board_outcome choose_i2c_calls(const i2c_adapter& bus, i2c_transfer_kind kind,
                               const smbus_needs& needs, i2c_directions directions,
                               i2c_calls& calls);

#endif
