/*
 * Sets up the PC's BIOS on a Machine: native handlers are installed at fixed ROM addresses, the
 * interrupt vectors are pointed at them, and the BIOS data area is filled from the configuration.
 * The constructor does this in order, defaults first and real services over them, then sets the
 * video mode through INT 10h as a program would. The handlers and tick callbacks hold a pointer to
 * the Bios, so the destructor takes them out of the machine, which has to outlive it.
 */
#include "platform/bios/bios.h"

#include "platform/bios/bios_data_area.h"
#include "platform/knowledge/ports.h"

namespace pc {

namespace {
using port::kEndOfInterrupt;
using port::kPicCommand;
using port::kSystemControl;
using port::kTimerChannel2;
using port::kTimerControl;
constexpr uint8_t kChannel2SquareWave = 0xB6;
constexpr uint8_t kSpeakerBits = 0x03;
// Indexed by printer number, in the same order as config_.printers.
constexpr std::array<uint16_t, 3> kPrinterBases{0x378, 0x278, 0x3BC};
constexpr uint16_t kCom1Base = 0x3F8;
constexpr uint16_t kConventionalKb = 640;
constexpr uint8_t kPrinterTimeoutSeconds = 20;
constexpr int kFirstFreeVector = 0x20;
}  // namespace

Bios::Bios(Machine& machine, BiosConfig config) : machine_(machine), config_(std::move(config)) {
  machine_.Install(rom::kDefaultIret, [](Registers&) {});
  installed_.push_back(rom::kDefaultIret);
  // The BIOS owns vectors 00h-1Fh; the rest are 0000:0000 until DOS or a program takes them, as
  // on a PC of the time, where "the vector is zero" is how a program finds a service not there.
  for (int vector = 0; vector < 256; ++vector) {
    machine_.SetVector(static_cast<uint8_t>(vector),
                       vector < kFirstFreeVector ? rom::kDefaultIret : FarPtr{});
  }
  for (int line = 0; line < 8; ++line) InstallDefaultIrq(line);

  Install(0x05, rom::kPrintScreen, &Bios::PrintScreenService);
  Install(0x08, rom::kTimerInterrupt, &Bios::TimerInterrupt);
  Install(0x09, rom::kKeyboardInterrupt, &Bios::KeyboardInterrupt);
  Install(0x10, rom::kVideo, &Bios::VideoService);
  Install(0x11, rom::kEquipment, &Bios::EquipmentService);
  Install(0x12, rom::kMemorySize, &Bios::MemorySizeService);
  Install(0x13, rom::kDisk, &Bios::DiskService);
  Install(0x16, rom::kKeyboard, &Bios::KeyboardService);
  Install(0x17, rom::kPrinter, &Bios::PrinterService);
  Install(0x1A, rom::kTime, &Bios::TimeService);
  // Without a mouse, vector 33h stays 0000:0000, so programs can tell that no driver is there, and
  // the serial line keeps its default handler.
  if (config_.mouse) {
    Install(0x33, rom::kMouse, &Bios::MouseService);
    Install(0x0C, rom::kMouseInterrupt, &Bios::MouseInterrupt);
  }
  // Clears the data area, so it has to run before the INT 10h call below, or anything the video
  // service keeps there would be lost.
  InitDataArea();
  machine_.SetTickCounter(
      {[this] { return OnlyCounting(); }, [this](uint64_t ticks) { CountTicks(ticks); }});

  Registers regs;
  // AH = 0 sets the mode in AL: 7 is monochrome text, 3 is 80-column colour text.
  regs.ax = machine_.video().monochrome() ? 0x0007 : 0x0003;
  machine_.Int(0x10, regs);
}

Bios::~Bios() {
  machine_.SetTickCounter({});
  for (FarPtr at : installed_) machine_.Uninstall(at);
}

void Bios::Install(uint8_t vector, FarPtr at, void (Bios::*service)(Registers&)) {
  machine_.Install(at, [this, service](Registers& regs) { (this->*service)(regs); });
  machine_.SetVector(vector, at);
  installed_.push_back(at);
}

void Bios::InstallDefaultIrq(int line) {
  FarPtr at = rom::kDefaultIrq + static_cast<uint16_t>(line * 0x10);
  machine_.Install(at, [this, line](Registers&) {
    // A serial port nobody drives still has to be read, or its line would keep asking.
    if (line == kIrqMouse) {
      InputEvent dropped;
      while (machine_.TakeMouseEvent(dropped)) {
      }
    }
    // Without the end of interrupt the controller would hold back this line and those of lower
    // priority.
    machine_.Out(kPicCommand, kEndOfInterrupt);
  });
  machine_.SetVector(static_cast<uint8_t>(InterruptController::kVectorBase + line), at);
  installed_.push_back(at);
}

void Bios::InitDataArea() {
  Memory& memory = machine_.memory();
  memory.Fill(FarPtr{bda::kSegment, 0}.Linear(), 0, 0x100);

  int printers = 0;
  for (int port = 0; port < 3; ++port) {
    // Each printer keeps its own slot: one fitted only as the second leaves the first word 0 and
    // puts 278h in the second, with a count of 1.
    bool fitted = config_.printers[port] != nullptr;
    WriteBda16(bda::kPrinterPorts + port * 2, fitted ? kPrinterBases[port] : 0);
    WriteBda8(bda::kPrinterTimeouts + port, kPrinterTimeoutSeconds);
    printers += fitted;
  }
  int serial_ports = config_.mouse ? 1 : 0;
  if (config_.mouse) WriteBda16(bda::kSerialPorts, kCom1Base);

  // Bit 0 says there are floppies, bits 6-7 hold drives less one (hence the limit of 4), 4-5 the
  // video type, 9 up the serial ports and 14-15 the printers. Two drives, colour, a mouse and one
  // printer give 4261h.
  uint16_t equipment = 0;
  if (config_.floppy_drives > 0) {
    int drives = config_.floppy_drives > 4 ? 4 : config_.floppy_drives;
    equipment |= 0x0001 | ((drives - 1) << 6);
  }
  equipment |= (machine_.video().monochrome() ? 3 : 2) << 4;
  equipment |= serial_ports << 9;
  equipment |= printers << 14;
  WriteBda16(bda::kEquipment, equipment);
  WriteBda16(bda::kMemorySize, kConventionalKb);

  // A ring of 16 two-byte keys; head equal to tail means it is empty.
  WriteBda16(bda::kKeyBufferStart, bda::kKeyBuffer);
  WriteBda16(bda::kKeyBufferEnd, bda::kKeyBuffer + 32);
  WriteBda16(bda::kKeyBufferHead, bda::kKeyBuffer);
  WriteBda16(bda::kKeyBufferTail, bda::kKeyBuffer);
  WriteBda8(bda::kKeyboardFlags3, bda::kEnhancedKeyboard);

  // The PC reads its real-time clock at start-up so the tick count is the time of day.
  int64_t seconds = machine_.LocalSeconds() % 86400;
  // The remainder of a negative time is negative: -1 becomes 86399, the last second of the day.
  if (seconds < 0) seconds += 86400;
  memory.Write32(bda::At(bda::kTickCount),
                 static_cast<uint32_t>(seconds * Speaker::kTimerClock / 65536));

  memory.Write8(bda::kPrintScreenStatus, 0);
}

// Sounds a tone and returns when it is over. The divisor goes out low byte first, as the control
// word tells the timer to expect. Afterwards the speaker is off, even if it was on before, and the
// interrupt flag is as the caller had it.
void Bios::Beep(uint16_t divisor, uint64_t micros) {
  machine_.Out(kTimerControl, kChannel2SquareWave);
  machine_.Out(kTimerChannel2, static_cast<uint8_t>(divisor));
  machine_.Out(kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  uint8_t control = machine_.In(kSystemControl);
  machine_.Out(kSystemControl, control | kSpeakerBits);
  bool interrupts_were_on = machine_.InterruptsEnabled();
  // The tone is timed by the clock, so ticks must be able to arrive while it sounds.
  machine_.Sti();
  uint64_t until = machine_.Now() + micros;
  while (machine_.Now() < until) machine_.Halt();
  machine_.Out(kSystemControl, control & ~kSpeakerBits);
  if (!interrupts_were_on) machine_.Cli();
}

uint8_t Bios::ReadBda8(uint16_t offset) const { return machine_.memory().Read8(bda::At(offset)); }
uint16_t Bios::ReadBda16(uint16_t offset) const {
  return machine_.memory().Read16(bda::At(offset));
}
void Bios::WriteBda8(uint16_t offset, uint8_t value) {
  machine_.memory().Write8(bda::At(offset), value);
}
void Bios::WriteBda16(uint16_t offset, uint16_t value) {
  machine_.memory().Write16(bda::At(offset), value);
}

}  // namespace pc
