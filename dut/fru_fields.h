// An FMC card's FRU information as the lines of its dut.txt.
#ifndef CARDSTAMP_DUT_FRU_FIELDS_H
#define CARDSTAMP_DUT_FRU_FIELDS_H

#include <cstdint>
#include <optional>
#include <span>

#include "io/field_lines.h"
#include "ipmi/ipmi.h"

// Parses image through the context (pointed at it; its record and tables
// are overwritten) into the FMC keys: the four board texts, then the rails'
// nominal voltages by output number, in 10 mV as signed 16-bit numbers.
// Programmed again, they give the same image but for its manufacturing
// date. Left out, and named, is what they cannot hold: an internal use,
// chassis or product area, a format version or language other than the
// builder's, custom fields, a FRU file id, a text of another coding (a
// 6-bit ASCII or BCD plus text is kept as its text and its coding named),
// records other than the six DC outputs of outputs 0 to 5, and a DC
// output's values but its nominal voltage. When none of that is found, the
// image is built again from the lines and the EEPROM's date into rebuilt,
// as -dut would build it, and the bytes that it differs in are named too.
// Nothing when the image holds no FRU information.
std::optional<field_lines> fru_fields_of(std::span<const uint8_t> image,
                                         ipmi_parse_context& context, std::span<uint8_t> rebuilt);

#endif
