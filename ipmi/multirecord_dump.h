// Readable text of the multirecord area: per record kind two count lines, then
// every stored record with its header and payload, one value a line. Every
// line is flushed; numbers are decimal whatever the stream had been set to, and
// the stream's format flags are as before when a printer returns.
#ifndef CARDSTAMP_IPMI_MULTIRECORD_DUMP_H
#define CARDSTAMP_IPMI_MULTIRECORD_DUMP_H

#include <ostream>

#include "ipmi/record.h"

std::ostream& ipmi_dump_multirecord_area(std::ostream& out, const ipmi_multirecord_area& area);
std::ostream& ipmi_dump_multirecord_header(std::ostream& out,
                                           const ipmi_multirecord_header& header);

std::ostream& ipmi_dump_power_supply_info(std::ostream& out, const ipmi_power_supply_info& record);
std::ostream& ipmi_dump_dc_output(std::ostream& out, const ipmi_dc_output& record);
std::ostream& ipmi_dump_dc_load(std::ostream& out, const ipmi_dc_load& record);
std::ostream& ipmi_dump_management_access(std::ostream& out, const ipmi_management_access& record);
std::ostream& ipmi_dump_oem_record(std::ostream& out, const ipmi_oem_record& record);
std::ostream& ipmi_dump_generic_record(std::ostream& out, const ipmi_generic_record& record);

#endif
