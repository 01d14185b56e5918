// A board library that is not ours, for the swap test: the twelve operations
// with their plain C names, an empty board whose DUT EEPROM type is 7. Put
// beside cardstamp.exe as kxdll.dll, it is the library the exe uses.
#include <cstring>

#include "board/kxdll.h"

namespace {

constexpr int32_t swapped_dut_eeprom_type = 7;

}  // namespace

extern "C" {

int32_t KxDebugModuleModifyAll(int32_t) { return 1; }
int32_t KxBoardConfigureGuiChangeCallback(KxBoardCallback) { return 1; }
int32_t KxBoardConfigureDllEventCallback(KxBoardCallback) { return 1; }
int32_t KxBoardEnum(int32_t* out1, int32_t* out2, uint8_t out3[16]) {
  *out1 = 1;
  *out2 = 0;
  std::memset(out3, 0, 16);
  return 1;
}
int32_t KxBoardGetDutEEPROMType(int32_t, int32_t, int32_t* type) {
  *type = swapped_dut_eeprom_type;
  return 1;
}
int32_t KxBoardReadCypressEEPROM(int32_t, int32_t, uint8_t* buffer, int32_t length) {
  std::memset(buffer, 0xFF, static_cast<size_t>(length));
  return 1;
}
int32_t KxBoardWriteCypressEEPROM(int32_t, int32_t, const uint8_t*, int32_t) { return 1; }
int32_t KxBoardReadDutEEPROM(int32_t, int32_t, uint8_t* buffer, int32_t length) {
  std::memset(buffer, 0xFF, static_cast<size_t>(length));
  return 1;
}
int32_t KxBoardWriteDutEEPROM(int32_t, int32_t, const uint8_t*, int32_t) { return 1; }
int32_t KxBoardReadI2CDEVICE(int32_t, int32_t, int32_t, uint8_t*, int32_t, int32_t) { return 0; }
int32_t KxBoardWriteI2CDEVICE(int32_t, int32_t, int32_t, const uint8_t*, int32_t, int32_t,
                              int32_t) {
  return 0;
}
int32_t KxBoardShutdown(void) { return 1; }
}
