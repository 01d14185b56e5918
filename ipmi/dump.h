// Readable text of a whole FRU record, section by section, as the record
// holds it. Each printer writes to the stream and returns it, so a caller can
// put a label and the item on one line. Every line is flushed; numbers are
// decimal whatever the stream had been set to, and the stream's format flags
// are as before when a printer returns.
#ifndef CARDSTAMP_IPMI_DUMP_H
#define CARDSTAMP_IPMI_DUMP_H

#include <cstdint>
#include <ostream>

#include "ipmi/record.h"

std::ostream& ipmi_dump(std::ostream& out, const ipmi_fru& fru);
std::ostream& ipmi_dump_common_header(std::ostream& out, const ipmi_common_header& header);
std::ostream& ipmi_dump_internal_area(std::ostream& out, const ipmi_internal_area& area);
std::ostream& ipmi_dump_chassis_area(std::ostream& out, const ipmi_chassis_area& area);
std::ostream& ipmi_dump_board_area(std::ostream& out, const ipmi_board_area& area);
std::ostream& ipmi_dump_product_area(std::ostream& out, const ipmi_product_area& area);

// Shows at most the 64 data bytes a field has, whatever its length claims.
std::ostream& ipmi_dump_field(std::ostream& out, const ipmi_field& field);
std::ostream& ipmi_dump_custom_fields(std::ostream& out, const ipmi_field_list& list);

// The line "time:" minutes " (yyyy/mm/dd:hh:mm:ss.mmmm)".
std::ostream& ipmi_dump_mfg_date(std::ostream& out, uint32_t mfg_date);

#endif
