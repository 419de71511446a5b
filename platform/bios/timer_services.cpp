// int 08h, the timer tick (IRQ 0, 18.2 times a second), and int 1Ah, the time-of-day service with
// the real-time clock's time and date in BCD.

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"
#include "platform/knowledge/civil_date.h"
#include "platform/knowledge/ports.h"

namespace pc {

namespace {
using port::kEndOfInterrupt;
using port::kPicCommand;
constexpr uint32_t kTicksPerPrinterIdle = 18;  // about once a second

// Packs one decimal digit into each nibble, so 59 becomes 0x59. The tens have only four bits, so
// callers pass values from 0 to 99.
uint8_t ToBcd(int value) { return static_cast<uint8_t>(((value / 10) << 4) | (value % 10)); }
// -1 when the byte is not two BCD digits.
int FromBcd(uint8_t value) {
  if ((value >> 4) > 9 || (value & 0x0F) > 9) return -1;
  return (value >> 4) * 10 + (value & 0x0F);
}

}  // namespace

void Bios::TimerInterrupt(Registers&) {
  // Interrupts are open while the tick is counted and the int 1Ch hook runs, but the interrupt
  // controller holds back further IRQs until the end-of-interrupt below. Interrupts are closed
  // again before that command, so the next tick cannot nest inside this one.
  machine_.Sti();
  CountTicks(1);
  // The hook gets a register set of its own, so nothing it changes reaches the interrupted program
  // through this handler.
  Registers user;
  machine_.Int(0x1C, user);
  machine_.Cli();
  machine_.Out(kPicCommand, kEndOfInterrupt);
}

void Bios::CountTicks(uint64_t ticks) {
  Memory& memory = machine_.memory();
  // The sum is 64 bits wide, so a large batch of ticks cannot wrap before it is compared with the
  // length of a day.
  uint64_t count = memory.Read32(bda::At(bda::kTickCount)) + ticks;
  if (count >= bda::kTicksPerDay) {
    // The remainder copes with a batch that spans several days; the flag is 1 however many
    // midnights passed.
    count %= bda::kTicksPerDay;
    WriteBda8(bda::kMidnightFlag, 1);
  }
  memory.Write32(bda::At(bda::kTickCount), static_cast<uint32_t>(count));

  ticks_since_printer_idle_ += ticks;
  if (ticks_since_printer_idle_ >= kTicksPerPrinterIdle) {
    // The surplus is dropped: a batch of 40 ticks gives each printer one Idle call, not two.
    ticks_since_printer_idle_ = 0;
    for (auto& sink : config_.printers) {
      if (sink) sink->Idle(machine_.Now());
    }
  }
}

// True when a tick would do nothing beyond CountTicks: both timer vectors still point into the ROM
// and no attached printer needs its idle call.
bool Bios::OnlyCounting() const {
  if (machine_.GetVector(0x08) != rom::kTimerInterrupt ||
      machine_.GetVector(0x1C) != rom::kDefaultIret)
    return false;
  for (const auto& sink : config_.printers) {
    if (sink && sink->NeedsIdle()) return false;
  }
  return true;
}

void Bios::TimeService(Registers& regs) {
  machine_.Sti();
  int64_t now = machine_.LocalSeconds();
  // Rounding down keeps the second of the day in 0 to 86399 even for times before the epoch: -1
  // gives day -1, second 86399.
  int64_t days = FloorDiv(now, kSecondsPerDay);
  int64_t second_of_day = now - days * 86400;
  switch (regs.ah()) {
    case 0x00: {  // read tick count
      uint32_t ticks = machine_.memory().Read32(bda::At(bda::kTickCount));
      regs.cx = static_cast<uint16_t>(ticks >> 16);
      regs.dx = static_cast<uint16_t>(ticks);
      regs.set_al(ReadBda8(bda::kMidnightFlag));
      // Reading clears the flag, so each midnight is reported to one caller only.
      WriteBda8(bda::kMidnightFlag, 0);
      break;
    }
    case 0x01:  // set tick count
      machine_.memory().Write32(bda::At(bda::kTickCount), (uint32_t{regs.cx} << 16) | regs.dx);
      WriteBda8(bda::kMidnightFlag, 0);
      break;
    case 0x02:  // read real-time clock time
      regs.set_ch(ToBcd(static_cast<int>(second_of_day / 3600)));
      regs.set_cl(ToBcd(static_cast<int>(second_of_day / 60 % 60)));
      regs.set_dh(ToBcd(static_cast<int>(second_of_day % 60)));
      regs.set_dl(0);
      regs.set_carry(false);
      break;
    case 0x03: {  // set real-time clock time: the PC's clock offset moves, the host's stays
      int hours = FromBcd(regs.ch()), minutes = FromBcd(regs.cl()), seconds = FromBcd(regs.dh());
      // Bytes that are not BCD arrive as -1 and fail here too; carry is set and the clock stays as
      // it was.
      if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
        regs.set_carry(true);
        break;
      }
      int64_t wanted = hours * 3600 + minutes * 60 + seconds;
      // Only the difference is added: at 10:00:00, setting 10:30:00 moves the offset by 37800 -
      // 36000 = 1800 seconds.
      machine_.SetClockOffset(machine_.clock_offset() + wanted - second_of_day);
      regs.set_carry(false);
      break;
    }
    case 0x04: {  // read real-time clock date
      CivilDate date = CivilFromDays(days);
      regs.set_ch(ToBcd(date.year / 100 % 100));
      regs.set_cl(ToBcd(date.year % 100));
      regs.set_dh(ToBcd(date.month));
      regs.set_dl(ToBcd(date.day));
      regs.set_carry(false);
      break;
    }
    case 0x05: {  // set real-time clock date
      int century = FromBcd(regs.ch()), year = FromBcd(regs.cl());
      int month = FromBcd(regs.dh()), day = FromBcd(regs.dl());
      if (century < 0 || year < 0 || month < 1 || month > 12 || day < 1 || day > 31) {
        regs.set_carry(true);
        break;
      }
      int64_t wanted = DaysFromCivil(century * 100 + year, month, day);
      // The offset moves by whole days, which leaves the time of day alone.
      machine_.SetClockOffset(machine_.clock_offset() + (wanted - days) * 86400);
      regs.set_carry(false);
      break;
    }
    default: break;
  }
}

}  // namespace pc
