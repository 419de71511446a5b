#pragma once
// The capital of each letter of code page 437, as DOS and the programs of the time upper-case
// names and text. A small letter whose capital the code page has (u and o diaeresis, e acute,
// a diaeresis and ring, c cedilla, ae, n tilde) becomes that capital; the other accented small
// letters become their plain capital (a grave becomes A). Every other byte is its own capital.

#include <cstdint>

namespace pc {

constexpr uint8_t Cp437Capital(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  switch (c) {
    case 0x81: return 0x9A;  // u diaeresis
    case 0x82: return 0x90;  // e acute
    case 0x84: return 0x8E;  // a diaeresis
    case 0x86: return 0x8F;  // a ring
    case 0x87: return 0x80;  // c cedilla
    case 0x91: return 0x92;  // ae
    case 0x94: return 0x99;  // o diaeresis
    case 0xA4: return 0xA5;  // n tilde
    case 0x83:
    case 0x85:
    case 0xA0: return 'A';
    case 0x88:
    case 0x89:
    case 0x8A: return 'E';
    case 0x8B:
    case 0x8C:
    case 0x8D:
    case 0xA1: return 'I';
    case 0x93:
    case 0x95:
    case 0xA2: return 'O';
    case 0x96:
    case 0x97:
    case 0xA3: return 'U';
    case 0x98: return 'Y';
    default: return c;
  }
}

}  // namespace pc
