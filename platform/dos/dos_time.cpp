// Date and time (2Ah-2Dh). The PC's clock is the host's local time plus an offset; setting the
// date or time moves the offset and never the host clock.

#include <algorithm>

#include "platform/dos/kernel.h"
#include "platform/knowledge/civil_date.h"
#include "platform/machine/machine.h"

namespace pc::dos {

void Kernel::GetDate(Registers& regs) {
  int64_t days = FloorDiv(machine_.LocalSeconds(), kSecondsPerDay);
  CivilDate date = CivilFromDays(days);
  regs.cx = static_cast<uint16_t>(date.year);
  regs.set_dh(static_cast<uint8_t>(date.month));
  regs.set_dl(static_cast<uint8_t>(date.day));
  regs.set_al(static_cast<uint8_t>(Weekday(days)));
}

void Kernel::SetDate(Registers& regs) {
  uint16_t year = regs.cx;
  uint8_t month = regs.dh(), day = regs.dl();
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    regs.set_al(0xFF);
    return;
  }
  int64_t now = machine_.LocalSeconds();
  int64_t time_of_day = now - FloorDiv(now, kSecondsPerDay) * kSecondsPerDay;
  int64_t wanted = DaysFromCivil(year, month, day) * kSecondsPerDay + time_of_day;
  machine_.SetClockOffset(machine_.clock_offset() + (wanted - now));
  regs.set_al(0x00);
}

void Kernel::GetTime(Registers& regs) {
  int64_t now = machine_.LocalSeconds();
  int64_t time_of_day = now - FloorDiv(now, kSecondsPerDay) * kSecondsPerDay;
  regs.set_ch(static_cast<uint8_t>(time_of_day / 3600));
  regs.set_cl(static_cast<uint8_t>(time_of_day / 60 % 60));
  regs.set_dh(static_cast<uint8_t>(time_of_day % 60));
  regs.set_dl(static_cast<uint8_t>(machine_.Now() / 10000 % 100));
}

FileTimeStamp Kernel::StampNow() {
  int64_t now = machine_.LocalSeconds();
  int64_t days = FloorDiv(now, kSecondsPerDay);
  int64_t time_of_day = now - days * kSecondsPerDay;
  CivilDate date = CivilFromDays(days);
  // A directory entry holds the years 1980-2107.
  int64_t year = std::clamp<int64_t>(date.year, 1980, 2107);
  return {static_cast<uint16_t>(time_of_day / 3600 << 11 | time_of_day / 60 % 60 << 5 |
                                time_of_day % 60 / 2),
          static_cast<uint16_t>((year - 1980) << 9 | date.month << 5 | date.day)};
}

void Kernel::SetTime(Registers& regs) {
  uint8_t hour = regs.ch(), minute = regs.cl(), second = regs.dh(), hundredths = regs.dl();
  if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) {
    regs.set_al(0xFF);
    return;
  }
  int64_t now = machine_.LocalSeconds();
  int64_t wanted =
      FloorDiv(now, kSecondsPerDay) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  machine_.SetClockOffset(machine_.clock_offset() + (wanted - now));
  // DOS keeps the time of day in the BIOS tick count as well, and programs that show a clock read
  // it there; it is set through int 1Ah so that a hook on that vector sees the change.
  uint64_t hundredths_of_day = (uint64_t{hour} * 3600 + minute * 60 + second) * 100 + hundredths;
  uint32_t ticks = static_cast<uint32_t>(hundredths_of_day * Speaker::kTimerClock / (65536 * 100));
  Registers set_ticks;
  set_ticks.set_ah(0x01);
  set_ticks.cx = static_cast<uint16_t>(ticks >> 16);
  set_ticks.dx = static_cast<uint16_t>(ticks);
  machine_.Int(0x1A, set_ticks);
  regs.set_al(0x00);
}

}  // namespace pc::dos
