/*
 * Simulates the bridge's I2C engine with one transfer at a time on a clock that moves only when
 * advance_to() is called. How far a transfer has come is not stored but computed from its
 * segment's start, the byte time and now_. write() and read() start a transfer through begin(),
 * advance_to() completes it through finish_wire(), and end() leaves the final state and byte count
 * for later queries. A read stays until take_piece() has handed over its data, and a write without
 * stop until a repeated start or a cancel.
 */
#include "tests/fake_mcp2221/fake_mcp2221_engine.h"

#include <algorithm>
#include <utility>

namespace {

using engine_state = mcp2221_engine_state;

}  // namespace

fake_mcp2221_engine::fake_mcp2221_engine() = default;

// 9 bits a byte (8 and the acknowledge) at 12 MHz / (divider + 3); the start
// and stop bits are left out.
std::chrono::nanoseconds fake_mcp2221_engine::byte_time() const {
  // Nine bits at 12 MHz last 750 ns. Divider 117 gives 120 * 750 ns = 90 us a byte, divider 27
  // gives 22.5 us.
  return std::chrono::nanoseconds(750) * (divider_ + 3);
}

// segment_first counts the bytes sent before the current segment. When a 100-byte write gets its
// second report, it is 60, and two and a half byte times later 62 bytes are out.
size_t fake_mcp2221_engine::on_wire(const transfer& t, time_point at) const {
  if (at < t.segment_start) {
    return t.segment_first;
  }
  const size_t total = t.reading ? t.length : t.bytes.size();
  const auto whole_bytes = static_cast<size_t>((at - t.segment_start) / byte_time());
  return std::min(total, t.segment_first + whole_bytes);
}

// For a write this is the end of the bytes handed over so far, which may be short of the full
// length.
fake_mcp2221_engine::time_point fake_mcp2221_engine::wire_end(const transfer& t) const {
  const size_t total = t.reading ? t.length : t.bytes.size();
  return t.segment_start + byte_time() * static_cast<long>(total - t.segment_first);
}

void fake_mcp2221_engine::advance_to(time_point later) {
  // A write still waiting for data from the host cannot finish, however much time passes.
  if (transfer_ && !transfer_->wire_done &&
      (transfer_->reading || transfer_->bytes.size() == transfer_->length)) {
    const time_point end = wire_end(*transfer_);
    if (end <= later) {
      // The clock stops at the transfer's end first, because the stop starts an EEPROM's busy time
      // from now_. Going straight to later would make the part busy for too long.
      now_ = std::max(now_, end);
      finish_wire(*transfer_);
    }
  }
  now_ = std::max(now_, later);
}

void fake_mcp2221_engine::add_part(std::unique_ptr<fake_i2c_part> part) {
  parts_.push_back(std::move(part));
}

fake_i2c_part* fake_mcp2221_engine::find(uint8_t address) const {
  for (const auto& part : parts_) {
    if (part->answers_at(address)) {
      return part.get();
    }
  }
  return nullptr;
}

// Asking has an effect: a busy part may count down a refusal. So this is called once for each
// start on the bus, while find() merely looks.
fake_i2c_part* fake_mcp2221_engine::answering(uint8_t address) const {
  fake_i2c_part* part = find(address);
  return part != nullptr && part->acknowledge() ? part : nullptr;
}

void fake_mcp2221_engine::end(mcp2221_engine_state outcome, size_t transferred) {
  transfer_.reset();
  state_after_ = outcome;
  transferred_ = transferred;
}

void fake_mcp2221_engine::stop(fake_i2c_part* part) {
  if (part->stop()) {
    ++memory_writes_;
  }
}

// The last byte is out: a write reaches its part, and a stop ends it unless
// the bus is kept for a repeated start; a read's stop follows its last byte,
// while the engine keeps its data until the host has taken it.
void fake_mcp2221_engine::finish_wire(transfer& t) {
  t.wire_done = true;
  if (!t.reading) {
    t.part->write(address_, t.bytes);
  }
  if (t.reading || t.stop) {
    stop(t.part);
  }
  // end() destroys the transfer t refers to, so it has to come last. The read case is one of
  // length 0, whose empty piece can be taken before the wire is done.
  if ((!t.reading && t.stop) || (t.reading && t.fetched == t.length)) {
    end(engine_state::idle, t.length);
  }
}

mcp2221_engine_state fake_mcp2221_engine::state() const {
  if (!transfer_) {
    return state_after_;
  }
  const transfer& t = *transfer_;
  if (!t.reading) {
    // A finished write with a stop has already been ended, so one still here is keeping the bus.
    if (t.wire_done) {
      return engine_state::holding_for_repeated_start;
    }
    return now_ < wire_end(t) ? engine_state::sending : engine_state::waiting_for_data;
  }
  // A 100-byte read is partial once 60 bytes are out; after those are fetched it counts as reading
  // until all 100 are out, then as complete.
  const size_t piece = std::min(report_data, t.length - t.fetched);
  if (on_wire(t, now_) < t.fetched + piece) {
    return engine_state::reading;
  }
  return t.fetched + piece == t.length ? engine_state::read_complete : engine_state::read_partial;
}

// The start and the address go out; a part that answers gets the transfer.
void fake_mcp2221_engine::begin(uint8_t address, size_t length, bool reading) {
  address_ = address;
  requested_length_ = length;
  fake_i2c_part* part = answering(address);
  if (part == nullptr) {
    end(engine_state::address_not_acknowledged, 0);
    return;
  }
  transfer t;
  t.reading = reading;
  t.part = part;
  t.length = length;
  // Data starts one byte time later, after the address byte.
  t.segment_start = now_ + byte_time();
  transfer_ = std::move(t);
}

// A write without stop that is out keeps the bus for the repeated start of
// the next transfer, and only that.
bool fake_mcp2221_engine::write(uint8_t address, size_t length, bool stop, bool repeated_start,
                                std::span<const uint8_t> report_bytes) {
  if (transfer_) {
    transfer& t = *transfer_;
    const bool kept = !t.reading && t.wire_done;
    // The next part of a long write is taken only when the previous one is out: 130 bytes go as
    // 60, 60 and 10. The address and flags of these later reports are not looked at; those of the
    // first hold.
    if (!t.reading && !kept && t.bytes.size() < t.length && now_ >= wire_end(t)) {
      const size_t count = std::min({report_data, t.length - t.bytes.size(), report_bytes.size()});
      t.segment_first = t.bytes.size();
      t.segment_start = now_;
      const std::span<const uint8_t> next = report_bytes.first(count);
      t.bytes.insert(t.bytes.end(), next.begin(), next.end());
      return true;
    }
    if (!kept || !repeated_start) {
      return false;
    }
    // The kept write goes without a stop, so its part programs nothing, but the index it received
    // stays set for the transfer that follows.
    transfer_.reset();
  }
  begin(address, length, false);
  if (transfer_) {
    transfer_->stop = stop;
    const size_t count = std::min({report_data, length, report_bytes.size()});
    const std::span<const uint8_t> first = report_bytes.first(count);
    transfer_->bytes.assign(first.begin(), first.end());
  }
  // True even when nobody acknowledged: the command was taken, and state() tells of the refusal.
  return true;
}

bool fake_mcp2221_engine::read(uint8_t address, size_t length, bool repeated_start) {
  if (transfer_) {
    if (transfer_->reading || !transfer_->wire_done || !repeated_start) {
      return false;
    }
    transfer_.reset();
  }
  begin(address, length, true);
  if (transfer_) {
    transfer_->bytes.resize(length);
    // The part delivers all the bytes at once here; on_wire() then decides when the host may have
    // them.
    transfer_->part->read(address, transfer_->bytes);
  }
  return true;
}

std::optional<mcp2221_read_piece> fake_mcp2221_engine::take_piece() {
  if (!transfer_ || !transfer_->reading) {
    return std::nullopt;
  }
  transfer& t = *transfer_;
  const size_t piece = std::min(report_data, t.length - t.fetched);
  if (on_wire(t, now_) < t.fetched + piece) {
    return mcp2221_read_piece{};
  }
  mcp2221_read_piece taken;
  taken.ready = true;
  const auto first = t.bytes.begin() + static_cast<long>(t.fetched);
  taken.bytes.assign(first, first + static_cast<long>(piece));
  t.fetched += piece;
  taken.last = t.fetched == t.length;
  if (taken.last && t.wire_done) {
    end(engine_state::idle, t.length);
  }
  return taken;
}

bool fake_mcp2221_engine::cancel() {
  if (!transfer_) {
    state_after_ = engine_state::idle;
    return false;
  }
  transfer& t = *transfer_;
  // Must be computed before end() removes the transfer.
  const size_t out = on_wire(t, now_);
  // The part gets just the bytes that made it out, and the stop below lets an EEPROM program them.
  // A kept write has already reached its part and needs the stop alone; a read that is off the
  // wire has had its stop.
  if (!t.wire_done && !t.reading) {
    t.part->write(address_, std::span<const uint8_t>(t.bytes).first(out));
  }
  if (!t.wire_done || !t.reading) {
    stop(t.part);
  }
  end(engine_state::idle, out);
  return true;
}

bool fake_mcp2221_engine::set_divider(uint8_t divider) {
  // Progress is worked out with the current divider over the whole segment, so a change midway
  // would alter how many bytes seem to be out.
  if (transfer_) {
    return false;
  }
  divider_ = divider;
  return true;
}

size_t fake_mcp2221_engine::transferred() const {
  return transfer_ ? on_wire(*transfer_, now_) : transferred_;
}

size_t fake_mcp2221_engine::buffered() const {
  if (!transfer_ || !transfer_->reading) {
    return 0;
  }
  // Cannot go below zero, as take_piece() hands over only bytes that are out. With 80 bytes out
  // and 60 fetched, 20 are held.
  return std::min(report_data, on_wire(*transfer_, now_) - transfer_->fetched);
}
