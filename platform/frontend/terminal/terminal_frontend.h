#pragma once
// The PC's screen, keyboard, mouse and speaker in a real xterm-compatible terminal (/dev/tty).
//
// Frames are paced (at most 60 a second, one write each) and painted from the latest view; the
// alternate screen is taken only when the first frame is due and shows something, or when the
// program waits for input, so a program that just prints a line and ends leaves only that line.
// At the end the last screen is printed into the normal terminal. Waiting blocks in ppoll(2) on
// the terminal, waking for input, signals, a due frame, an Esc that may stand alone, or a wake
// descriptor that became readable (the hosted shell's output).

#include <termios.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/terminal/input_decoder.h"
#include "platform/frontend/terminal/terminal_options.h"
#include "platform/frontend/terminal/terminal_renderer.h"
#include "platform/machine/frontend.h"

namespace pc::terminal {

class TerminalFrontEnd final : public FrontEnd {
 public:
  // Takes the terminal (raw input, the input modes); nothing, with the reason in *error, when
  // there is no terminal or one is already taken.
  static std::unique_ptr<TerminalFrontEnd> Open(const TerminalOptions& options, std::string* error);

  // What the prefix key's disk command does (prefix d, then the disk): puts disk `disk` of
  // `disks` into the drive (0: takes it out) and returns what to tell the user. The line is shown
  // for a moment, as the front end's own line (below the picture when the terminal has a row
  // more, else over its last row; never in video memory). While the PC waits for a disk, that
  // line says how to change it. Without a changer the command says that this PC has no disks to
  // change, and no hint is shown.
  using DiskChanger = std::function<std::string(char drive, int disk)>;
  void SetDiskChanger(DiskChanger changer, int disks) {
    disk_changer_ = std::move(changer);
    disks_ = disks;
  }

  // Restores the terminal; prints the last presented screen unless Shutdown did.
  ~TerminalFrontEnd() override;

  uint64_t Now() override;
  int64_t LocalTimeAtStart() override { return local_time_at_start_; }
  void Poll(std::vector<InputEvent>& into) override;
  void Wait(WaitReason reason, uint64_t deadline) override;
  bool FrameDue(uint64_t now) override { return now >= next_frame_ && !tty_gone_; }
  void Present(const DisplayView& display) override;
  void Speaker(uint32_t hertz) override;
  void Shutdown(const DisplayView& display) override;
  void WaitingForDisk(std::optional<char> drive) override;
  void AddWakeDescriptor(int fd) override;
  void RemoveWakeDescriptor(int fd) override;

  // The signal that made the front end power the PC off (SIGHUP when the terminal went away);
  // 0 while nothing did.
  int power_off_signal() const { return power_off_signal_; }

 private:
  TerminalFrontEnd(const TerminalOptions& options, int tty_fd, int input_fd, int wake_read_fd,
                   int wake_write_fd, const termios& raw, bool utf8);

  void ReadInput(uint64_t now);
  void HandleSignals();
  void UpdateTerminalSize();
  void PaintIfDue(uint64_t now);
  void ChangeDisk(const DiskRequest& request, uint64_t now);
  void PowerOff(int signal_number);  // once: whichever asks first gives the status
  void AskPowerOff(bool asking, uint64_t now);
  // The front end's own line as it stands: a notice, else how to change the disk the PC waits
  // for; empty when there is none.
  std::string OwnLine() const;
  void Write(std::string_view bytes);

  TerminalOptions options_;
  int tty_fd_;        // blocking, for output and the terminal's settings
  int input_fd_;      // the same terminal opened non-blocking, for input
  int wake_read_fd_;  // the signal handlers' wake-up pipe
  int wake_write_fd_;
  termios raw_;
  uint64_t start_ns_ = 0;
  int64_t local_time_at_start_ = 0;
  StyleOptions style_;
  TerminalRenderer renderer_;
  InputDecoder decoder_;
  std::vector<InputEvent> queued_;
  std::vector<int> wake_descriptors_;  // readiness ends a Wait: the machine has something to read

  DisplayView latest_{};
  bool have_view_ = false;
  bool dirty_ = false;  // latest_ differs from what was last painted, as far as we know
  bool screen_taken_ = false;
  bool wants_screen_ = false;  // the program waited for input: show it now
  uint64_t next_frame_ = 0;
  uint64_t next_input_check_ = 0;
  bool tty_readable_ = true;  // the terminal may have input: a wait reads it only then
  bool tty_gone_ = false;
  bool power_off_sent_ = false;
  bool asking_power_off_ = false;  // the prefix key's power-off question is on the last row
  int power_off_signal_ = 0;
  bool tone_on_ = false;
  bool rang_once_ = false;
  uint64_t last_tone_start_ = 0;
  bool shut_down_ = false;

  DiskChanger disk_changer_;
  int disks_ = 0;
  std::string notice_;  // the front end's own notice, while shown
  uint64_t notice_until_ = 0;
  std::optional<char> disk_wait_;  // the drive the PC waits for a disk in
};

}  // namespace pc::terminal
