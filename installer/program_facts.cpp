/*
 * Turns a catalogue entry's flag bytes into the words shown to the user.
 */
#include "installer/program_facts.h"

#include "installer/catalogue.h"

namespace installer {

std::string GraphicsText(uint8_t graphics_flags) {
  if (graphics_flags == 0) return "Text";
  static constexpr const char* kAdapters[] = {"CGA", "EGA", "VGA", "Herc"};
  std::string text;
  // Bit 0 is the first name and bit 3 the last, so flags 0x05 give "CGA/VGA"; higher bits are
  // ignored.
  for (int bit = 0; bit < 4; ++bit) {
    if (!(graphics_flags & (1 << bit))) continue;
    if (!text.empty()) text += '/';
    text += kAdapters[bit];
  }
  return text;
}

std::string InputText(uint8_t io_flags) { return io_flags & kUsesMouse ? "Mouse" : "Keyboard"; }

std::string OutputText(uint8_t io_flags) { return io_flags & kUsesPrinter ? "Printer" : "N/A"; }

}  // namespace installer
