// An MCP2221A USB-to-I2C bridge as an I2C adapter that speaks the chip's HID
// command set itself (mcp2221_reports.h), over a report exchange: the
// Windows build's way to the bridge, portable code tested against a model of
// the chip.
//
// Every exchange costs at least a USB frame, so a transfer takes as few as
// its bytes allow. A write is its write command (a report for each 60 bytes,
// each sent once the one before is off the wire) and, once its bytes should
// be off the wire, the status that says whether the address answered. A read
// is its read command and its data in pieces of 60 bytes, each asked for when
// it should be off the wire, with no status between them. A write then a read
// is a write without stop and a read after a repeated start. The adapter
// takes one message, or a write then a read to one address, as the kernel's
// hid-mcp2221 driver does.
//
// An address without an answer is the silent "no answer" of every adapter;
// the transfer is then cancelled, since the chip may hold it, and the bus.
// A busy engine, or a piece not off the wire, is asked again for as long as
// what was sent may take. An engine still busy with what it was not sent
// has its transfer cancelled, once, before the adapter gives up; one still
// busy with what it was sent has it cancelled, and the transfer fails. A bridge that stops
// answering (its report exchange says so) is gone.
#ifndef CARDSTAMP_BOARD_MCP2221_MCP2221_ADAPTER_H
#define CARDSTAMP_BOARD_MCP2221_MCP2221_ADAPTER_H

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "board/backend/board_failure.h"
#include "board/i2c_core/i2c_adapter.h"
#include "board/usb_hid/hid_report_exchange.h"

// How long past the time its bytes should take the engine may still be
// busy with them before the adapter cancels: a device that stretches the
// clock, a bridge that answers a few frames late.
inline constexpr std::chrono::milliseconds mcp2221_engine_grace{20};

// Opens the bridge behind hid into adapter, the lines naming it name, and
// sets its clock to speed_hz (the chip keeps the last run's): one status
// exchange, which cancels a transfer the engine still holds and tries again,
// once. Fails with "NAME: cannot open: WHY".
board_outcome open_mcp2221_adapter(std::unique_ptr<hid_report_exchange> hid, std::string name,
                                   uint32_t speed_hz, std::unique_ptr<i2c_adapter>& adapter);

#endif
