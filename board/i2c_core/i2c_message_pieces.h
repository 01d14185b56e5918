// Messages cut to the length an adapter takes. Many adapters limit a
// message's length (a USB bridge, several SoC controllers): the kernel
// refuses a longer one with EOPNOTSUPP before anything reaches the wire, and
// the adapter says it refused it as too long (i2c_adapter.h). Such
// a message is sent again in halving pieces (a power of two of items below
// its length, then halves of that), until a piece is taken, and the piece
// that worked is kept for the rest of the run, so that a limit costs a few
// refused calls a run. Where nothing is refused, messages stay as long as
// asked.
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_MESSAGE_PIECES_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_MESSAGE_PIECES_H

#include <algorithm>
#include <bit>
#include <cstddef>

#include "board/backend/board_failure.h"
#include "board/i2c_core/i2c_adapter.h"

// The most data bytes a message has carried on the run's adapter, the word
// address or register index not counted; never more than the adapter takes
// (its max_message_bytes).
struct i2c_message_limits {
  size_t read = i2c_max_message_bytes;
  size_t write = i2c_max_message_bytes;
};

// Moves length bytes as move(offset, bytes) for pieces of at most
// min(kept, cap) bytes and no more than bus takes in a message, whole items
// each (item divides length). A piece that
// bus refuses as too long is moved again in smaller pieces, and kept takes
// their size; a single item still refused fails with its line.
template <class Move>
board_outcome in_message_pieces(const i2c_adapter& bus, size_t length, size_t item, size_t& kept,
                                size_t cap, Move move) {
  for (size_t offset = 0; offset < length;) {
    const size_t most =
        std::max(item, std::min({kept, cap, bus.max_message_bytes()}) / item * item);
    const size_t piece = std::min(most, length - offset);
    board_outcome outcome = move(offset, piece);
    if (outcome && bus.refused_too_long() && piece > item) {
      kept = item * std::bit_floor(piece / item - 1);
      continue;
    }
    if (outcome) {
      return outcome;
    }
    offset += piece;
  }
  return std::nullopt;
}

#endif
