#pragma once
// The BIOS data area at 0040:0000 as the PC keeps it. Every field the BIOS and the programs share
// is named here; the BIOS keeps its state in these bytes (not in C++ members), so a program that
// reads or patches them directly sees and changes what the services see.

#include <cstdint>

#include "platform/machine/far_ptr.h"

namespace pc::bda {

constexpr uint16_t kSegment = 0x0040;

// Hardware present.
constexpr uint16_t kSerialPorts = 0x00;   // 4 words: COM1-4 base ports
constexpr uint16_t kPrinterPorts = 0x08;  // 3 words: LPT1-3 base ports, 0 when absent
constexpr uint16_t kEquipment = 0x10;     // word, also returned by int 11h
constexpr uint16_t kMemorySize = 0x13;    // word, KiB of conventional memory (int 12h)

// Keyboard.
constexpr uint16_t kShiftFlags = 0x17;      // byte, see kShift* below
constexpr uint16_t kShiftFlags2 = 0x18;     // byte, see kHeld* below
constexpr uint16_t kAltKeypad = 0x19;       // byte, the number composed with Alt + keypad digits
constexpr uint16_t kKeyBufferHead = 0x1A;   // word, offset in segment 40h of the next key to read
constexpr uint16_t kKeyBufferTail = 0x1C;   // word, offset where the next key is stored
constexpr uint16_t kKeyBuffer = 0x1E;       // 16 words; head == tail means empty
constexpr uint16_t kKeyBufferStart = 0x80;  // word, offset of the buffer's first word
constexpr uint16_t kKeyBufferEnd = 0x82;    // word, offset just past its last word
constexpr uint16_t kKeyboardFlags3 = 0x96;  // byte, see kLast* / kRight* below
constexpr uint16_t kKeyboardLeds = 0x97;    // byte, lock lights

// Disk.
constexpr uint16_t kDiskStatus = 0x41;  // byte, status of the last int 13h operation

// Video.
constexpr uint16_t kVideoMode = 0x49;   // byte
constexpr uint16_t kColumns = 0x4A;     // word
constexpr uint16_t kPageSize = 0x4C;    // word, bytes of one display page
constexpr uint16_t kPageOffset = 0x4E;  // word, byte offset of the active page in video RAM
constexpr uint16_t kCursorPositions =
    0x50;                                 // 8 words, one per page: low byte column, high byte row
constexpr uint16_t kCursorShape = 0x60;   // word: low byte last line, high byte first line
constexpr uint16_t kActivePage = 0x62;    // byte
constexpr uint16_t kCrtcBase = 0x63;      // word, 3D4h colour or 3B4h monochrome
constexpr uint16_t kModeControl = 0x65;   // byte, last value written to the mode control register
constexpr uint16_t kPalette = 0x66;       // byte, colour select register
constexpr uint16_t kRowsMinusOne = 0x84;  // byte
constexpr uint16_t kCharacterHeight = 0x85;  // word, scan lines per character row

// Timer.
constexpr uint16_t kTickCount = 0x6C;     // dword, ticks since midnight
constexpr uint16_t kMidnightFlag = 0x70;  // byte, set when the count passed midnight
constexpr uint16_t kBreakFlag = 0x71;     // byte, bit 7 set by Ctrl-Break

// Printer.
constexpr uint16_t kPrinterTimeouts = 0x78;  // 3 bytes, LPT1-3

constexpr uint32_t kTicksPerDay = 0x1800B0;

// kShiftFlags bits.
constexpr uint8_t kShiftRight = 0x01;
constexpr uint8_t kShiftLeft = 0x02;
constexpr uint8_t kShiftCtrl = 0x04;
constexpr uint8_t kShiftAlt = 0x08;
constexpr uint8_t kShiftScrollLock = 0x10;
constexpr uint8_t kShiftNumLock = 0x20;
constexpr uint8_t kShiftCapsLock = 0x40;
constexpr uint8_t kShiftInsert = 0x80;

// kShiftFlags2 bits: keys held down right now.
constexpr uint8_t kHeldLeftCtrl = 0x01;
constexpr uint8_t kHeldLeftAlt = 0x02;
constexpr uint8_t kHeldSysReq = 0x04;
constexpr uint8_t kHeldPause = 0x08;
constexpr uint8_t kHeldScrollLock = 0x10;
constexpr uint8_t kHeldNumLock = 0x20;
constexpr uint8_t kHeldCapsLock = 0x40;
constexpr uint8_t kHeldInsert = 0x80;

// kKeyboardFlags3 bits.
constexpr uint8_t kLastE1 = 0x01;
constexpr uint8_t kLastE0 = 0x02;
constexpr uint8_t kRightCtrl = 0x04;
constexpr uint8_t kRightAlt = 0x08;
constexpr uint8_t kEnhancedKeyboard = 0x10;

// Outside segment 40h: the print-screen status byte at 0050:0000 (0 idle, 1 printing, FFh failed).
constexpr FarPtr kPrintScreenStatus{0x0050, 0x0000};

constexpr FarPtr At(uint16_t offset) { return {kSegment, offset}; }

}  // namespace pc::bda
