#pragma once
// What program code may use of the machine: memory, native code at its own addresses, software
// interrupts and far calls, ports, the interrupt flag, halting and waiting for input, and the size
// of its heap. It is the machine as the CPU sees it; the host behind it (the front end, its time
// and input, the machine's configuration) is not part of it. Programs get it in their
// ProcessContext; the Machine is one.

#include <cstdint>
#include <functional>

#include "platform/machine/far_ptr.h"
#include "platform/machine/memory.h"
#include "platform/machine/registers.h"

namespace pc {

// Native code at a far address. It receives the caller's registers and returns results in them.
using Handler = std::function<void(Registers&)>;

class ProgramMachine {
 public:
  virtual Memory& memory() = 0;
  virtual const Memory& memory() const = 0;

  // Puts `handler` at `address` (inside memory the program owns); replaces what was there.
  virtual void Install(FarPtr address, Handler handler) = 0;
  virtual void Uninstall(FarPtr address) = 0;
  virtual FarPtr GetVector(uint8_t number) const = 0;
  virtual void SetVector(uint8_t number, FarPtr address) = 0;
  // Software interrupt through the vector table, and a far call to code at an address.
  virtual void Int(uint8_t number, Registers& regs) = 0;
  virtual void Call(FarPtr address, Registers& regs) = 0;

  virtual void Cli() = 0;
  virtual void Sti() = 0;
  virtual bool InterruptsEnabled() const = 0;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
  // Nothing waiting for the running code, which will ask again / HLT until the next interrupt.
  virtual void WaitForInput() = 0;
  virtual void Halt() = 0;

  // What the program may allocate for its own heap (its "largest free block"), in bytes.
  virtual uint32_t heap_bytes() const = 0;

 protected:
  ~ProgramMachine() = default;
};

}  // namespace pc
