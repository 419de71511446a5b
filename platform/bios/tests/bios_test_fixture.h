#pragma once
// A headless machine with the BIOS and a memory printer on LPT1, and helpers that let the machine
// take typed keys and mouse events the way it does at its instruction boundaries.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/bios/bios.h"
#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/frontend/headless/headless_front_end.h"
#include "platform/machine/machine.h"

namespace pc {

class BiosTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kInputPollMicros = 1000;

  explicit BiosTest(BiosConfig config = {}, MachineConfig machine_config = {})
      : machine(front_end, machine_config) {
    if (!config.printers[0]) config.printers[0] = lpt1;
    bios = std::make_unique<Bios>(machine, std::move(config));
  }

  // The scan codes reach port 60h one by one and int 09h takes each.
  void Type(std::initializer_list<uint8_t> codes) {
    for (uint8_t code : codes) front_end.Queue(InputEvent::Scan(code));
    LetMachineTakeInput();
  }
  void MoveMouse(Point cell, uint8_t buttons = 0) {  // 0-based, as the driver counts
    front_end.Queue(InputEvent::Mouse(cell, buttons));
    LetMachineTakeInput();
  }
  void LetMachineTakeInput() {
    front_end.AdvanceTo(front_end.Now() + kInputPollMicros);
    machine.In(0x61);
    // The keys are typed while the program waits for input: the keyboard controller holds a
    // burst back from code that is busy, so waiting is what lets every code through.
    while (machine.PendingScanCodes() > 0) machine.WaitForInput();
    machine.In(0x61);
  }

  uint8_t Bda8(uint16_t offset) { return machine.memory().Read8(bda::At(offset)); }
  uint16_t Bda16(uint16_t offset) { return machine.memory().Read16(bda::At(offset)); }

  // A native handler at a fresh address in a program's segment, set on `vector`.
  FarPtr Hook(uint8_t vector, Handler handler) {
    FarPtr at{0x2000, static_cast<uint16_t>(vector * 0x10)};
    machine.Install(at, std::move(handler));
    machine.SetVector(vector, at);
    return at;
  }

  HeadlessFrontEnd front_end;
  Machine machine;
  std::shared_ptr<MemoryPrinterSink> lpt1 = std::make_shared<MemoryPrinterSink>();
  std::unique_ptr<Bios> bios;
};

}  // namespace pc
