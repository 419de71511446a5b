/*
 * Turns a BIOS key word into a Key, taking 0000h out before DOS's rule sees it.
 */
#include "kit/key.h"

#include "platform/dos/console_key.h"

namespace kit {

Key Key::FromWord(uint16_t key_word) {
  if (key_word == 0x0000) return key::kBreak;
  pc::dos::ConsoleKey key = pc::dos::ConsoleKeyOf(key_word);
  return key.extended() ? Key::Extended(key.scan_code) : Key::Character(key.character);
}

}  // namespace kit
