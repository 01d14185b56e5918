// Names of the FRU codes as the dump shows them. Each writer puts the name on
// the stream as one text, without a line break, and returns the stream.
#ifndef CARDSTAMP_IPMI_NAMES_H
#define CARDSTAMP_IPMI_NAMES_H

#include <cstdint>
#include <ostream>

std::ostream& ipmi_field_type_name(std::ostream& out, int32_t type);
std::ostream& ipmi_chassis_type_name(std::ostream& out, uint32_t chassis_type);
std::ostream& ipmi_language_name(std::ostream& out, uint32_t language);
std::ostream& ipmi_multirecord_type_name(std::ostream& out, uint32_t type_id);
std::ostream& ipmi_voltage_name(std::ostream& out, uint32_t voltage);
std::ostream& ipmi_management_access_type_name(std::ostream& out, uint32_t access_type);

#endif
