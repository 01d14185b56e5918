// The board-access library: the twelve operations the tool uses to reach the
// capture board and the DUT board. Every operation returns a 32-bit result;
// success is 1, failure 0 (the EEPROM writes succeed only with exactly 1).
#ifndef CARDSTAMP_BOARD_KXDLL_H
#define CARDSTAMP_BOARD_KXDLL_H

#include <stdint.h>

// The most bytes one EEPROM operation moves: the size of the Cypress EEPROM
// image and of the DUT EEPROM image the tool works with.
#define KX_EEPROM_SIZE 1024

#ifdef __cplusplus
extern "C" {
#endif

// What the library calls back with is the library's business; the tool's
// callback ignores its arguments and returns 1.
typedef int32_t (*KxBoardCallback)(void* context, int32_t event, void* data);

int32_t KxDebugModuleModifyAll(int32_t debug_setting);
int32_t KxBoardConfigureGuiChangeCallback(KxBoardCallback callback);
int32_t KxBoardConfigureDllEventCallback(KxBoardCallback callback);
int32_t KxBoardEnum(int32_t* out1, int32_t* out2, uint8_t out3[16]);
int32_t KxBoardGetDutEEPROMType(int32_t board, int32_t slot, int32_t* type);
int32_t KxBoardReadCypressEEPROM(int32_t board, int32_t slot, uint8_t* buffer, int32_t length);
int32_t KxBoardWriteCypressEEPROM(int32_t board, int32_t slot, const uint8_t* buffer,
                                  int32_t length);
int32_t KxBoardReadDutEEPROM(int32_t board, int32_t slot, uint8_t* buffer, int32_t length);
int32_t KxBoardWriteDutEEPROM(int32_t board, int32_t slot, const uint8_t* buffer, int32_t length);
int32_t KxBoardReadI2CDEVICE(int32_t board, int32_t address, int32_t index, uint8_t* buffer,
                             int32_t count, int32_t data_width);
int32_t KxBoardWriteI2CDEVICE(int32_t board, int32_t address, int32_t index, const uint8_t* buffer,
                              int32_t count, int32_t addr_width, int32_t data_width);
int32_t KxBoardShutdown(void);

#ifdef __cplusplus
}
#endif

#endif
