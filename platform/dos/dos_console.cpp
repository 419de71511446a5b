// Console services 01h-0Ch and the console device: everything goes through the BIOS (int 10h
// teletype, int 16h keyboard). While DOS waits for a key it issues int 28h, so that a resident
// program can use DOS meanwhile (InDOS is 1 then).

#include <algorithm>

#include "platform/bios/bios_data_area.h"
#include "platform/dos/console_key.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kBell = 0x07;
constexpr uint8_t kEscape = 0x1B;
}  // namespace

uint16_t Kernel::WaitForKey() {
  for (;;) {
    Registers peek;
    peek.set_ah(0x01);
    machine_.Int(0x16, peek);
    if (!peek.zero()) break;
    Registers idle;
    machine_.Int(0x28, idle);
  }
  Registers read;
  read.set_ah(0x00);
  machine_.Int(0x16, read);
  return read.ax;
}

uint8_t Kernel::ReadCharacter(bool echo, bool check_break) {
  if (pending_scan_code_) {
    uint8_t scan = pending_scan_code_;
    pending_scan_code_ = 0;
    return scan;
  }
  for (;;) {
    ConsoleKey key = ConsoleKeyOf(WaitForKey());
    if (check_break && key.character == kCtrlC) {
      RaiseBreak();
      continue;  // the handler returned: DOS carries on with the call
    }
    if (key.extended()) {
      pending_scan_code_ = key.scan_code;
      return 0x00;
    }
    if (echo) ConsoleOut(key.character);
    return key.character;
  }
}

void Kernel::RaiseBreak() {
  ConsoleText("^C\r\n");
  Registers regs;
  machine_.Int(0x23, regs);
  // A handler that returns with carry set asks DOS to end the program.
  if (regs.carry()) Terminate(TerminationType::kCtrlC, 0);
}

void Kernel::CheckBreak() {
  // A peek at the BIOS buffer rather than int 16h 01h: that call idles when the buffer is empty,
  // and this check runs on every console write.
  Memory& memory = machine_.memory();
  uint16_t head = memory.Read16(bda::At(bda::kKeyBufferHead));
  uint16_t tail = memory.Read16(bda::At(bda::kKeyBufferTail));
  if (head == tail) return;
  uint16_t key = memory.Read16(bda::At(head));
  if (ConsoleKeyOf(key).character != kCtrlC) return;
  Registers read;
  read.set_ah(0x00);
  machine_.Int(0x16, read);
  RaiseBreak();
}

void Kernel::ConsoleOut(uint8_t character, bool raw) {
  Memory& memory = machine_.memory();
  uint8_t page = memory.Read8(bda::At(bda::kActivePage));
  if (!raw && character == '\t') {
    uint8_t column = memory.Read8(bda::At(static_cast<uint16_t>(bda::kCursorPositions + page * 2)));
    for (int i = column % 8; i < 8; ++i) ConsoleOut(' ', true);
    return;
  }
  Registers regs;
  regs.set_ah(0x0E);
  regs.set_al(character);
  regs.set_bh(page);
  regs.set_bl(0x07);
  machine_.Int(0x10, regs);
}

void Kernel::ConsoleText(std::string_view text) {
  for (char c : text) ConsoleOut(static_cast<uint8_t>(c));
}

uint16_t Kernel::PrinterOut(int port, uint8_t character) {
  static constexpr Device kPorts[] = {Device::kLpt1, Device::kLpt2, Device::kLpt3};
  for (;;) {
    Registers regs;
    regs.set_ah(0x00);
    regs.set_al(character);
    regs.dx = static_cast<uint16_t>(port);
    machine_.Int(0x17, regs);
    uint8_t status = regs.ah();
    constexpr uint8_t kTimeOut = 0x01, kIoError = 0x08, kOutOfPaper = 0x20;
    if ((status & (kTimeOut | kIoError | kOutOfPaper)) == 0) return 0;
    uint8_t code = (status & kOutOfPaper) ? critical::kOutOfPaper : critical::kWriteFault;
    CriticalAnswer answer = RaiseCriticalError(false, 0, true, 0, code, kPorts[port]);
    if (answer == CriticalAnswer::kRetry) continue;
    return answer == CriticalAnswer::kIgnore ? 0 : error::kFailOnCriticalError;
  }
}

// The DOS line editor of function 0Ah and of cooked reads from CON: printable characters are
// echoed up to one less than the room, Backspace rubs out, Esc abandons the line, Enter ends it.
static std::string EditLine(Kernel& kernel, size_t room) {
  std::string line;
  for (;;) {
    uint8_t c = kernel.ReadCharacter(false, true);
    if (c == 0x00) {
      kernel.ReadCharacter(false, false);  // the scan code of an extended key: no editing keys
      continue;
    }
    if (c == '\r') {
      kernel.ConsoleOut('\r');
      return line;
    }
    if (c == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        kernel.ConsoleText("\b \b");
      }
      continue;
    }
    if (c == kEscape) {
      line.clear();
      kernel.ConsoleText("\\\r\n");
      continue;
    }
    if (line.size() + 1 >= room) {
      kernel.ConsoleOut(kBell);
      continue;
    }
    line.push_back(static_cast<char>(c));
    kernel.ConsoleOut(c);
  }
}

void Kernel::ReadLine(FarPtr buffer) {
  Memory& memory = machine_.memory();
  uint8_t room = memory.Read8(buffer);
  if (room == 0) return;
  std::string line = EditLine(*this, room);
  memory.Write8(buffer + 1, static_cast<uint8_t>(line.size()));
  memory.WriteBlock(buffer + 2, line.data(), line.size());
  memory.Write8(buffer + static_cast<uint16_t>(2 + line.size()), '\r');
}

size_t Kernel::ReadConsole(std::span<uint8_t> into, bool raw) {
  if (raw) {
    for (uint8_t& byte : into) byte = ReadCharacter(false, false);
    return into.size();
  }
  if (console_line_.empty()) {
    console_line_ = EditLine(*this, 128) + "\r\n";
    ConsoleOut('\n');
  }
  size_t count = std::min(into.size(), console_line_.size());
  std::copy_n(console_line_.begin(), count, into.begin());
  console_line_.erase(0, count);
  return count;
}

void Kernel::ConsoleService(Registers& regs) {
  Memory& memory = machine_.memory();
  switch (regs.ah()) {
    case 0x01:  // character input with echo
      regs.set_al(ReadCharacter(true, true));
      break;
    case 0x02:  // character output
      ConsoleOut(regs.dl());
      CheckBreak();
      regs.set_al(regs.dl());
      break;
    case 0x06:  // direct console I/O: DL = FFh reads without waiting
      if (regs.dl() != 0xFF) {
        ConsoleOut(regs.dl(), true);
        regs.set_al(regs.dl());
        break;
      }
      if (pending_scan_code_) {
        regs.set_al(ReadCharacter(false, false));
        regs.set_zero(false);
        break;
      } else {
        Registers peek;
        peek.set_ah(0x01);
        machine_.Int(0x16, peek);
        if (peek.zero()) {
          regs.set_al(0);
          regs.set_zero(true);
        } else {
          regs.set_al(ReadCharacter(false, false));
          regs.set_zero(false);
        }
      }
      break;
    case 0x07:  // direct character input without echo
      regs.set_al(ReadCharacter(false, false));
      break;
    case 0x08:  // character input without echo
      regs.set_al(ReadCharacter(false, true));
      break;
    case 0x09: {  // print string up to '$'
      FarPtr at{regs.ds, regs.dx};
      for (uint32_t i = 0; i < 0x10000; ++i) {
        uint8_t c = memory.Read8(at + static_cast<uint16_t>(i));
        if (c == '$') break;
        ConsoleOut(c);
      }
      CheckBreak();
      regs.set_al('$');
      break;
    }
    case 0x0A:  // buffered input
      ReadLine({regs.ds, regs.dx});
      break;
    case 0x0B: {  // input status
      CheckBreak();
      if (pending_scan_code_) {
        regs.set_al(0xFF);
        break;
      }
      Registers peek;
      peek.set_ah(0x01);
      machine_.Int(0x16, peek);
      regs.set_al(peek.zero() ? 0x00 : 0xFF);
      break;
    }
    case 0x0C: {  // flush the keyboard buffer, then one of the input functions
      pending_scan_code_ = 0;
      for (;;) {
        Registers peek;
        peek.set_ah(0x01);
        machine_.Int(0x16, peek);
        if (peek.zero()) break;
        Registers read;
        read.set_ah(0x00);
        machine_.Int(0x16, read);
      }
      uint8_t then = regs.al();
      if (then == 0x01 || then == 0x06 || then == 0x07 || then == 0x08 || then == 0x0A) {
        regs.set_ah(then);
        ConsoleService(regs);
        regs.set_ah(0x0C);
      }
      break;
    }
  }
}

void Kernel::BreakState(Registers& regs) {
  switch (regs.al()) {
    case 0x00: regs.set_dl(data_.break_checking() ? 1 : 0); break;
    case 0x01: data_.set_break_checking(regs.dl() != 0); break;
    case 0x05: regs.set_dl(3); break;  // boot drive C:
    case 0x06:
      regs.bx = 0x0005;
      regs.dx = 0;
      break;
    default: regs.set_al(0xFF); break;
  }
}

}  // namespace pc::dos
