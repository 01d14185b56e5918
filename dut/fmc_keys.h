// The keys of an FMC card's dut.txt: four board texts and the nominal
// voltages of the six FMC supply rails.
#ifndef CARDSTAMP_DUT_FMC_KEYS_H
#define CARDSTAMP_DUT_FMC_KEYS_H

#include <string>

#include "io/field_file.h"
#include "ipmi/ipmi.h"

// Applies one dut.txt field to the record. A text goes through
// ipmi_set_string: one it refuses (64 or more characters, or exactly one)
// leaves the field as it was, without a message. A voltage, in 10 mV units,
// is read as a number and stored into the DC output record whose entry
// number is the rail's; a record without that entry is refused with a
// message. A key that is not an FMC key is unknown.
field_use apply_fmc_field(ipmi_fru& fru, const std::string& key, const std::string& value);

#endif
