#include "platform/pc/pc.h"

namespace pc {

Pc::Pc(FrontEnd& front_end, const dos::ProgramTable& programs, PcConfig config)
    : machine_(front_end, config.machine),
      bios_(machine_, std::move(config.bios)),
      dos_(machine_, bios_, programs, std::move(config.dos)) {
  // A power-off that came while the BIOS and DOS were built ends the first thing the PC runs.
  machine_.HoldPowerOff(false);
}

void Pc::SwitchOff() {
  try {
    dos_.SwitchOffResidents();
  } catch (const PowerOff&) {
  } catch (const MachineFault&) {
  }
  machine_.Shutdown();
}

uint16_t Pc::LastReturnCode() {
  Registers regs;
  regs.set_ah(0x4D);
  machine_.Int(0x21, regs);
  return regs.ax;
}

}  // namespace pc
