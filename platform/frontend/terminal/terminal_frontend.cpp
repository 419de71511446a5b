#include "platform/frontend/terminal/terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/frontend/terminal/final_screen.h"
#include "platform/frontend/terminal/terminal_capabilities.h"
#include "platform/frontend/terminal/terminal_guard.h"
#include "platform/frontend/terminal/terminal_modes.h"
#include "platform/frontend/terminal/us_keyboard.h"

namespace pc::terminal {
namespace {

constexpr uint64_t kFrameIntervalUs = 1'000'000 / 60;
// The screen is taken no sooner than this after the start, so that a program that prints a line
// and ends at once never flashes the alternate screen.
constexpr uint64_t kFirstFrameDelayUs = 100'000;
// How often Poll looks at the terminal while the program runs without waiting.
constexpr uint64_t kInputCheckIntervalUs = 1'000;
// kFirstOfBurst rings again only after this long without a tone starting.
constexpr uint64_t kBellQuietUs = 500'000;
// How long a notice of the front end's own stays on the last row.
constexpr uint64_t kNoticeUs = 2'500'000;
// What the front end shows while the PC waits for a disk in `drive`: how to change it.
std::string DiskHint(char drive, uint8_t prefix_key, int disks) {
  if (prefix_key == 0)
    return std::string("No prefix key is set, so the disk in ") + drive + ": cannot be changed";
  std::string keys = PrefixKeyName(prefix_key) + ", d";
  if (drive != 'A') keys += std::string(", ") + static_cast<char>(std::tolower(drive));
  std::string hint =
      std::string("To change the disk in ") + drive + ": press " + keys + " and the disk's number";
  if (disks == 2) hint += " (1 or 2)";
  if (disks > 2) hint += " (1 to " + std::to_string(disks) + ")";
  return hint;
}

uint64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

bool ContainsUtf8(const char* text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// The first of LC_ALL, LC_CTYPE and LANG that is set decides, as for the C library.
bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return ContainsUtf8(value);
  }
  return false;
}

termios RawSettings(termios settings) {
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

int64_t LocalSecondsNow() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return static_cast<int64_t>(timegm(&local));
}

InputDecoder::Options DecoderOptions(const TerminalOptions& options) {
  InputDecoder::Options result;
  result.esc_timeout_us = static_cast<uint64_t>(options.esc_timeout_ms) * 1000;
  if (options.prefix_key != 0) result.prefix = KeyForControlByte(options.prefix_key);
  return result;
}

}  // namespace

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::Open(const TerminalOptions& options,
                                                         std::string* error) {
  auto fail = [error](const std::string& reason) {
    if (error != nullptr) *error = reason;
    return nullptr;
  };
  // The screen is drawn by moving the cursor about; a terminal that cannot would show the
  // escape sequences as text, so it is refused with what to do instead. A TERM the terminfo
  // database does not know is given the benefit of the doubt.
  if (options.term.empty() || options.term == "dumb" ||
      CursorAddressingOf(options.term) == CursorAddressing::kNo) {
    return fail(
        (options.term.empty() ? std::string("TERM is not set") : "TERM=" + options.term) +
        ": this terminal cannot move its cursor, which the PC's screen needs; run in a terminal "
        "such as xterm (TERM=xterm-256color)");
  }
  const int tty_fd = ::open(options.tty_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty_fd < 0) return fail("cannot open " + options.tty_path + ": " + std::strerror(errno));
  termios saved{};
  if (!::isatty(tty_fd) || ::tcgetattr(tty_fd, &saved) != 0) {
    ::close(tty_fd);
    return fail(options.tty_path + " is not a terminal");
  }
  const int input_fd =
      ::open(options.tty_path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  int wake[2] = {-1, -1};
  if (input_fd < 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(tty_fd);
    if (input_fd >= 0) ::close(input_fd);
    return fail("cannot set up the terminal: " + reason);
  }
  const termios raw = RawSettings(saved);
  if (!TerminalGuard::Activate(tty_fd, saved, raw, wake[1])) {
    ::close(tty_fd);
    ::close(input_fd);
    ::close(wake[0]);
    ::close(wake[1]);
    return fail("the terminal is already in use by this process");
  }
  ::tcsetattr(tty_fd, TCSANOW, &raw);
  const bool utf8 = !options.force_ascii && LocaleIsUtf8();
  return std::unique_ptr<TerminalFrontEnd>(
      new TerminalFrontEnd(options, tty_fd, input_fd, wake[0], wake[1], raw, utf8));
}

TerminalFrontEnd::TerminalFrontEnd(const TerminalOptions& options, int tty_fd, int input_fd,
                                   int wake_read_fd, int wake_write_fd, const termios& raw,
                                   bool utf8)
    : options_(options),
      tty_fd_(tty_fd),
      input_fd_(input_fd),
      wake_read_fd_(wake_read_fd),
      wake_write_fd_(wake_write_fd),
      raw_(raw),
      start_ns_(MonotonicNs()),
      local_time_at_start_(LocalSecondsNow()),
      style_{.ascii_only = !utf8, .vga_truecolor = options.vga_truecolor},
      renderer_(style_),
      decoder_(DecoderOptions(options)),
      next_frame_(kFirstFrameDelayUs) {
  Write(modes::kEnterInput);
  UpdateTerminalSize();
}

TerminalFrontEnd::~TerminalFrontEnd() {
  if (!shut_down_) {
    const DisplayView last = latest_;
    Shutdown(last);
  }
  ::close(input_fd_);
  ::close(tty_fd_);
  ::close(wake_read_fd_);
  ::close(wake_write_fd_);
}

uint64_t TerminalFrontEnd::Now() { return (MonotonicNs() - start_ns_) / 1000; }

void TerminalFrontEnd::Write(std::string_view bytes) {
  size_t done = 0;
  while (!tty_gone_ && done < bytes.size()) {
    const ssize_t n = ::write(tty_fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      tty_gone_ = true;  // hung up: nobody is looking any more
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void TerminalFrontEnd::UpdateTerminalSize() {
  winsize size{};
  if (::ioctl(tty_fd_, TIOCGWINSZ, &size) == 0) {
    renderer_.SetTerminalSize(size.ws_col, size.ws_row);
  } else {
    renderer_.SetTerminalSize(0, 0);
  }
}

void TerminalFrontEnd::HandleSignals() {
  if (!TerminalGuard::Pending()) return;
  const TerminalGuard::Events events = TerminalGuard::Take();
  if (events.power_off_signal != 0) PowerOff(events.power_off_signal);
  if (events.resumed) {
    // The shell may have changed the settings while the process was stopped, and the screen is
    // whatever it left.
    ::tcsetattr(tty_fd_, TCSANOW, &raw_);
    renderer_.Invalidate();
    dirty_ = have_view_;
  }
  if (events.resized || events.resumed) {
    UpdateTerminalSize();
    dirty_ = have_view_;
  }
}

void TerminalFrontEnd::ReadInput(uint64_t now) {
  if (tty_gone_) return;
  const size_t earlier = queued_.size();
  char buffer[4096];
  while (tty_readable_) {
    const ssize_t n = ::read(input_fd_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)), now, queued_);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    tty_readable_ = false;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      tty_gone_ = true;  // the terminal hung up
      PowerOff(SIGHUP);
    }
    break;
  }
  decoder_.Tick(now, queued_);
  if (auto request = decoder_.TakeDiskRequest()) ChangeDisk(*request, now);
  AskPowerOff(decoder_.asking_power_off(), now);
  // As if the terminal had hung up: the programs end as they do then (a note being written is
  // kept).
  if (decoder_.TakePowerOff()) PowerOff(SIGHUP);
  // While the terminal is too small only the notice shows: keys and clicks would act on a screen
  // the user cannot see, so they are dropped until it is big enough (a power-off still goes). The
  // bell tells the user that a key or click did nothing; moving the mouse alone stays quiet.
  if (renderer_.TooSmall()) {
    bool dropped_a_press = false;
    std::erase_if(queued_, [&, index = size_t{0}](const InputEvent& event) mutable {
      if (index++ < earlier || event.kind == InputEvent::Kind::kPowerOff) return false;
      dropped_a_press |= event.kind == InputEvent::Kind::kScanCode || event.buttons != 0;
      return true;
    });
    if (dropped_a_press && options_.bell != BellMode::kOff) Write("\a");
  }
}

void TerminalFrontEnd::PowerOff(int signal_number) {
  if (power_off_sent_) return;
  power_off_sent_ = true;
  power_off_signal_ = signal_number;
  queued_.push_back(InputEvent::PowerOff());
}

void TerminalFrontEnd::AskPowerOff(bool asking, uint64_t now) {
  if (asking == asking_power_off_) return;
  asking_power_off_ = asking;
  // The question stands in the front end's own line until it is answered.
  notice_ = asking ? "Power off the PC? (y/n)" : "";
  notice_until_ = asking ? std::numeric_limits<uint64_t>::max() : now;
  dirty_ = have_view_;
  next_frame_ = now;
}

void TerminalFrontEnd::ChangeDisk(const DiskRequest& request, uint64_t now) {
  notice_ = disk_changer_ ? disk_changer_(request.drive, request.disk)
                          : std::string("This PC has no disks to change.");
  notice_until_ = now + kNoticeUs;
  dirty_ = have_view_;
  next_frame_ = now;
}

void TerminalFrontEnd::WaitingForDisk(std::optional<char> drive) {
  if (drive == disk_wait_) return;
  disk_wait_ = drive;
  dirty_ = have_view_;
}

std::string TerminalFrontEnd::OwnLine() const {
  if (!notice_.empty()) return notice_;
  if (disk_wait_ && disk_changer_) return DiskHint(*disk_wait_, options_.prefix_key, disks_);
  return {};
}

void TerminalFrontEnd::PaintIfDue(uint64_t now) {
  if (!notice_.empty() && now >= notice_until_) {
    notice_.clear();
    dirty_ = have_view_;
  }
  if (tty_gone_) dirty_ = false;
  if (!dirty_ || !have_view_) return;
  if (now < next_frame_ && !(wants_screen_ && !screen_taken_)) return;
  std::string out;
  if (!screen_taken_) {
    if (!wants_screen_ && ScreenIsBlank(latest_)) {
      // Nothing to show yet: look again when the picture changes, a frame's time from now.
      dirty_ = false;
      next_frame_ = now + kFrameIntervalUs;
      return;
    }
    screen_taken_ = true;
    TerminalGuard::SetScreenTaken(true);
    out += modes::kEnterScreen;
    renderer_.Invalidate();
  }
  out += renderer_.Frame(latest_, OwnLine());
  dirty_ = false;
  next_frame_ = now + kFrameIntervalUs;
  if (!out.empty()) Write(out);
}

void TerminalFrontEnd::Present(const DisplayView& display) {
  latest_ = display;
  have_view_ = true;
  dirty_ = true;
  const uint64_t now = Now();
  if (now >= next_frame_) PaintIfDue(now);
}

void TerminalFrontEnd::Poll(std::vector<InputEvent>& into) {
  const uint64_t now = Now();
  HandleSignals();
  if (now >= next_input_check_) {
    next_input_check_ = now + kInputCheckIntervalUs;
    tty_readable_ = true;  // while the PC runs nothing tells: look
    ReadInput(now);
  }
  if (dirty_ && now >= next_frame_) PaintIfDue(now);
  if (!queued_.empty()) {
    into.insert(into.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }
}

void TerminalFrontEnd::Wait(WaitReason reason, uint64_t deadline) {
  if (reason == WaitReason::kInput && !wants_screen_) {
    wants_screen_ = true;
    if (!screen_taken_) dirty_ = have_view_;
  }
  while (true) {
    HandleSignals();
    uint64_t now = Now();
    ReadInput(now);
    PaintIfDue(now);
    if (!queued_.empty() || now >= deadline) return;

    uint64_t wake_at = deadline;
    if (dirty_ && have_view_) wake_at = std::min(wake_at, std::max(next_frame_, now));
    if (const auto esc = decoder_.Deadline()) wake_at = std::min(wake_at, std::max(*esc, now));
    if (!notice_.empty()) wake_at = std::min(wake_at, std::max(notice_until_, now));

    std::vector<pollfd> fds = {{tty_gone_ ? -1 : input_fd_, POLLIN, 0}, {wake_read_fd_, POLLIN, 0}};
    for (int fd : wake_descriptors_) fds.push_back({fd, POLLIN, 0});
    timespec timeout{};
    const timespec* timeout_pointer = nullptr;
    if (wake_at != std::numeric_limits<uint64_t>::max()) {
      const uint64_t wait_us = wake_at - now;
      timeout.tv_sec = static_cast<time_t>(wait_us / 1'000'000);
      timeout.tv_nsec = static_cast<long>(wait_us % 1'000'000) * 1000;
      timeout_pointer = &timeout;
    }
    ::ppoll(fds.data(), fds.size(), timeout_pointer, nullptr);
    if (fds[0].revents != 0) tty_readable_ = true;
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (::read(wake_read_fd_, drain, sizeof drain) > 0) {
      }
    }
    // The machine reads what woke it (a child's output) itself; a hang-up counts, so that it
    // sees the end.
    for (size_t i = 2; i < fds.size(); ++i) {
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) return;
    }
  }
}

void TerminalFrontEnd::AddWakeDescriptor(int fd) {
  if (fd < 0 ||
      std::find(wake_descriptors_.begin(), wake_descriptors_.end(), fd) != wake_descriptors_.end())
    return;
  wake_descriptors_.push_back(fd);
}

void TerminalFrontEnd::RemoveWakeDescriptor(int fd) {
  wake_descriptors_.erase(std::remove(wake_descriptors_.begin(), wake_descriptors_.end(), fd),
                          wake_descriptors_.end());
}

void TerminalFrontEnd::Speaker(uint32_t hertz) {
  if (hertz == 0) {
    tone_on_ = false;
    return;
  }
  if (tone_on_) return;
  tone_on_ = true;
  const uint64_t now = Now();
  bool ring = false;
  switch (options_.bell) {
    case BellMode::kOff: break;
    case BellMode::kEveryTone: ring = true; break;
    case BellMode::kFirstOfBurst:
      ring = !rang_once_ || now - last_tone_start_ >= kBellQuietUs;
      break;
  }
  last_tone_start_ = now;
  if (ring) {
    rang_once_ = true;
    Write("\a");
  }
}

void TerminalFrontEnd::Shutdown(const DisplayView& display) {
  if (shut_down_) return;
  shut_down_ = true;
  latest_ = display;
  // Leaves the alternate screen, undoes the modes, gives the settings back, prints the last screen.
  TerminalGuard::Deactivate(tty_gone_ ? std::string() : FinalScreen(latest_, style_));
}

}  // namespace pc::terminal
