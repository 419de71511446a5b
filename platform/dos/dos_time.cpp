// Date and time (2Ah-2Dh). The PC's clock is the host's local time plus an offset; setting the
// date or time moves the offset and never the host clock.

#include <algorithm>

#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr int64_t kSecondsPerDay = 86400;

int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<int64_t>(day_of_era) - 719468;
}

struct CivilDate {
  int64_t year;
  unsigned month, day;
};

CivilDate CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned day_of_era = static_cast<unsigned>(days - era * 146097);
  const unsigned year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const unsigned mp = (5 * day_of_year + 2) / 153;
  const unsigned day = day_of_year - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int64_t>(year_of_era) + era * 400 + (month <= 2), month, day};
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

unsigned DaysInMonth(int64_t year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

void Kernel::GetDate(Registers& regs) {
  int64_t days = FloorDiv(machine_.LocalSeconds(), kSecondsPerDay);
  CivilDate date = CivilFromDays(days);
  regs.cx = static_cast<uint16_t>(date.year);
  regs.set_dh(static_cast<uint8_t>(date.month));
  regs.set_dl(static_cast<uint8_t>(date.day));
  regs.set_al(static_cast<uint8_t>(((days + 4) % 7 + 7) % 7));  // 1 January 1970 was a Thursday
}

void Kernel::SetDate(Registers& regs) {
  uint16_t year = regs.cx;
  uint8_t month = regs.dh(), day = regs.dl();
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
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
  return {static_cast<uint16_t>(time_of_day / 3600 << 11 | time_of_day / 60 % 60 << 5 | time_of_day % 60 / 2),
          static_cast<uint16_t>((year - 1980) << 9 | date.month << 5 | date.day)};
}

void Kernel::SetTime(Registers& regs) {
  uint8_t hour = regs.ch(), minute = regs.cl(), second = regs.dh(), hundredths = regs.dl();
  if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) {
    regs.set_al(0xFF);
    return;
  }
  int64_t now = machine_.LocalSeconds();
  int64_t wanted = FloorDiv(now, kSecondsPerDay) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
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
