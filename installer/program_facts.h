#pragma once
// What the information window says about a program, in words, from its catalogue flags.

#include <cstdint>
#include <string>

namespace installer {

// "Text" for no flags, else the adapters of the set bits joined by "/" (CGA/EGA/VGA/Herc).
std::string GraphicsText(uint8_t graphics_flags);
// "Mouse" or "Keyboard".
std::string InputText(uint8_t io_flags);
// "Printer" or "N/A".
std::string OutputText(uint8_t io_flags);

}  // namespace installer
