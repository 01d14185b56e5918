// The DUT EEPROM's two layouts, and the choice between them.
#ifndef CARDSTAMP_DUT_DUT_LAYOUTS_H
#define CARDSTAMP_DUT_DUT_LAYOUTS_H

#include <cstdint>

#include "dut/fmc_dut_layout.h"
#include "dut/tagged_dut_layout.h"
#include "ipmi/ipmi.h"

class dut_layouts {
 public:
  dut_layouts(ipmi_parse_context& fru_context, const bool& cypress_names_dut_image)
      : tagged_(cypress_names_dut_image), fmc_(fru_context, cypress_names_dut_image) {}

  // The layout of the kind the board reports: the tagged layout for 0, FRU
  // information for any other kind.
  dut_eeprom_layout& of_kind(int32_t kind);

 private:
  tagged_dut_layout tagged_;
  fmc_dut_layout fmc_;
};

#endif
