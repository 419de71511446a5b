#pragma once
// The machine's own host interface: the boundary between the PC and whatever shows it. The machine
// calls a front end for time, input, the picture and the speaker; nothing else of the host reaches
// the machine. Front ends (platform/frontend) implement it.

#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/knowledge/screen_point.h"
#include "platform/machine/display.h"

namespace pc {

// One thing the user did, already turned into what PC hardware would report.
struct InputEvent {
  enum class Kind : uint8_t {
    kScanCode,  // one byte of scan code set 1 (make, break = make | 80h, E0h prefix as its own
                // byte)
    kMouse,     // the mouse's state changed: its text cell (0-based) and buttons
    kPowerOff,  // the user or the host asked the PC to stop (window closed, SIGTERM, SIGHUP)
  };
  Kind kind = Kind::kScanCode;
  uint8_t scan_code = 0;
  Point cell{};         // kMouse: row 0..24, column 0..79
  uint8_t buttons = 0;  // kMouse: bit 0 left, bit 1 right, bit 2 middle

  static InputEvent Scan(uint8_t code) { return {Kind::kScanCode, code, {}, 0}; }
  static InputEvent Mouse(Point cell, uint8_t buttons) { return {Kind::kMouse, 0, cell, buttons}; }
  static InputEvent PowerOff() { return {Kind::kPowerOff, 0, {}, 0}; }
};

// A Wait deadline that never comes: the machine waits for input alone (nothing runs by time).
inline constexpr uint64_t kNoDeadline = UINT64_MAX;

// Why the machine is about to wait; a headless front end treats the two differently.
enum class WaitReason : uint8_t {
  kInput,  // the running code polled the keyboard (or mouse) and found nothing
  kTime,   // the running code halted until the next interrupt (a delay, a tone)
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Monotonic time in microseconds. Real in a terminal, virtual headless.
  virtual uint64_t Now() = 0;

  // The host's local wall-clock time when the machine started, as seconds since 1970 counted in
  // local time (that is, timegm of the local broken-down time). The PC's clock runs from it.
  virtual int64_t LocalTimeAtStart() = 0;

  // Appends whatever input has arrived since the last call; never blocks.
  virtual void Poll(std::vector<InputEvent>& into) = 0;

  // Blocks until input may have arrived or until Now() reaches deadline, whichever is first;
  // kNoDeadline: until input may have arrived (a headless front end then lets no time pass).
  virtual void Wait(WaitReason reason, uint64_t deadline) = 0;

  // The front end's frame clock, the PC's only one: whether a picture is wanted now. The machine
  // hands a picture over in one place: at an instruction boundary when a frame is due, and before
  // each wait (so the front end has the newest picture to paint when its frame comes), and only
  // when what the monitor shows changed since the last one. A front end that shows nothing while
  // the PC runs never wants one.
  virtual bool FrameDue(uint64_t now) {
    (void)now;
    return false;
  }
  // The picture as it stands, changed since the last one; the front end paints it when its frame
  // is due.
  virtual void Present(const DisplayView& display) = 0;

  // The speaker's pitch changed; 0 means silent.
  virtual void Speaker(uint32_t hertz) = 0;

  // A host file descriptor whose readiness should end a Wait early (the command interpreter's
  // pseudo-terminal). A front end that never sleeps may ignore it.
  virtual void AddWakeDescriptor(int fd) { (void)fd; }
  virtual void RemoveWakeDescriptor(int fd) { (void)fd; }

  // The PC waits for input with a disk wanted in floppy drive `drive` (DOS found the drive empty,
  // or not the file a program looked for there: a "put the disk in" prompt, DOS's "Not ready"), or,
  // with nothing, no longer does. A front end that can change disks may say how meanwhile, outside
  // the PC's screen.
  virtual void WaitingForDisk(std::optional<char> drive) { (void)drive; }

  // The machine is stopping: the last screen is final (for the terminal's exit picture).
  virtual void Shutdown(const DisplayView& display) { (void)display; }
};

}  // namespace pc
