// int 11h (equipment list) and int 12h (memory size): both report what the BIOS data area says, so
// a program that patches the data area changes the answer, as on a PC.

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"

namespace pc {

void Bios::EquipmentService(Registers& regs) {
  machine_.Sti();
  regs.ax = ReadBda16(bda::kEquipment);
}

void Bios::MemorySizeService(Registers& regs) {
  machine_.Sti();
  regs.ax = ReadBda16(bda::kMemorySize);
}

}  // namespace pc
