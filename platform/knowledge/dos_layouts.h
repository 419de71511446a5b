#pragma once
// The layouts DOS puts in memory and programs of the time read directly: the program segment
// prefix (PSP) at the start of every process's block, and the memory control block (MCB) one
// paragraph before every memory block. The DOS kernel writes them; programs that walk the chain
// or read their environment's segment use the same offsets.

#include <cstdint>

namespace pc {

namespace psp {
constexpr uint16_t kTopOfMemory = 0x02;  // word: first segment past the process's block
constexpr uint16_t kFarCall = 0x05;      // CALL FAR to DOS's dispatcher
constexpr uint16_t kTerminate = 0x0A;    // far pointer: int 22h as the parent left it
constexpr uint16_t kBreak = 0x0E;        // far pointer: int 23h
constexpr uint16_t kCritical = 0x12;     // far pointer: int 24h
constexpr uint16_t kParent = 0x16;       // word: the parent's PSP
constexpr uint16_t kJft = 0x18;          // 20 bytes: the job file table (FFh = unused handle)
constexpr uint16_t kEnvironment = 0x2C;  // word: segment of the environment block
constexpr uint16_t kJftSize = 0x32;      // word
constexpr uint16_t kJftPointer = 0x34;   // far pointer to the job file table
constexpr uint16_t kPreviousPsp = 0x38;
constexpr uint16_t kDosCall = 0x50;  // INT 21h / RETF
constexpr uint16_t kFcb1 = 0x5C, kFcb2 = 0x6C;
constexpr uint16_t kTail = 0x80;  // length byte, the command tail, CR; the default DTA
constexpr uint16_t kSize = 0x100;
}  // namespace psp

namespace mcb {
constexpr uint16_t kType = 0x00;   // byte: 'M', or 'Z' for the last block of the chain
constexpr uint16_t kOwner = 0x01;  // word: owner PSP, 0 = free, 8 = DOS
constexpr uint16_t kSize = 0x03;   // word: paragraphs, not counting the MCB itself
constexpr uint16_t kName = 0x08;   // 8 bytes: the owning program's name
constexpr uint8_t kMiddle = 'M';
constexpr uint8_t kLast = 'Z';
}  // namespace mcb

}  // namespace pc
