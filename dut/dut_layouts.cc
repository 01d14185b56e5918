/*
 * Picks a member layout; the reference lives only as long as its owner.
 */
#include "dut/dut_layouts.h"

dut_eeprom_layout& dut_layouts::of_kind(int32_t kind) {
  if (kind != 0) return fmc_;
  return tagged_;
}
