// A stand-in for a program in the PC, for the end-to-end tests of the terminal front end: a fixed
// screen, the decoded keys echoed onto it, and the idle loop of a machine (Poll, Present, Wait).
//
//   terminal_fixture            the screen; prefix 0 (F10) or a power-off ends it
//   terminal_fixture --line     writes a message to standard error and one line into the
//                               screen, and ends at once
//   terminal_fixture --crash    the screen; the key C aborts the process, S faults,
//                               N writes through a null pointer
//   terminal_fixture --wake=FIFO
//                               the screen, with FIFO as a wake descriptor and waits that last
//                               an hour: what is written into FIFO is shown on row 10 at once
//                               only when readiness of that descriptor ends the wait
//
// The terminal options come from the LUMENARY_* variables.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "platform/frontend/terminal/terminal_frontend.h"
#include "platform/frontend/terminal/us_keyboard.h"

namespace {

using pc::DisplayView;
using pc::InputEvent;

constexpr uint64_t kTickUs =
    54'925;  // the PC's timer tick: how long an idle machine sleeps at most
constexpr uint64_t kHourUs = 3'600'000'000;

void Put(DisplayView& view, int row, int column, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size() && column + static_cast<int>(i) < DisplayView::kColumns; ++i) {
    view.At(row, column + static_cast<int>(i)) = {static_cast<uint8_t>(text[i]), attribute};
  }
}

void ClearRow(DisplayView& view, int row, uint8_t attribute) {
  for (int column = 0; column < DisplayView::kColumns; ++column)
    view.At(row, column) = {' ', attribute};
}

// The character a make code types on the US layout, if any.
char CharacterFor(uint8_t scan_code, bool shift) {
  for (char32_t c = 0x20; c < 0x7F; ++c) {
    const auto key = pc::terminal::KeyForPrintable(c);
    if (key && key->scan == scan_code && ((key->modifiers & pc::terminal::kShift) != 0) == shift) {
      return static_cast<char>(c);
    }
  }
  return 0;
}

// A real memory fault (not one that a sanitizer's checks catch first): a write into a page that
// may not be written.
void Fault() {
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

class Fixture {
 public:
  Fixture() {
    for (int row = 0; row < DisplayView::kRows; ++row) ClearRow(view_, row, 0x07);
    ClearRow(view_, 0, 0x1F);
    Put(view_, 0, 2, "Lumenary terminal fixture", 0x1F);
    const std::string glyphs = {
        'C', 'P',        '4',        '3',        '7', ':',        ' ', 0x01,       ' ', 0x0D,
        ' ', char(0xC9), char(0xCD), char(0xBB), ' ', char(0xDB), ' ', char(0xB0), ' ', char(0x82)};
    Put(view_, 2, 0, glyphs, 0x0E);
    Put(view_, 24, 0, "Prefix 0 (F10) ends.", 0x70);
    Redraw();
  }

  DisplayView& view() { return view_; }

  // Returns false when the program should end.
  bool Take(const InputEvent& event, bool crash) {
    if (event.kind == InputEvent::Kind::kPowerOff) return false;
    if (event.kind == InputEvent::Kind::kMouse) {
      mouse_ = "Mouse: " + std::to_string(event.cell.column) + "," +
               std::to_string(event.cell.row) + " buttons " + std::to_string(event.buttons);
      Redraw();
      return true;
    }
    const uint8_t code = event.scan_code;
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", code);
    codes_.push_back(hex);
    while (codes_.size() > 20) codes_.pop_front();
    const bool after_e0 = last_ == 0xE0;
    last_ = code;
    if (!after_e0) {
      if (code == 0x2A || code == 0x36) shift_ = true;
      if (code == 0xAA || code == 0xB6) shift_ = false;
      if (code == 0x38) alt_ = true;
      if (code == 0xB8) alt_ = false;
      if (code == 0x1D) ctrl_ = true;
      if (code == 0x9D) ctrl_ = false;
      if (code == 0x44) return false;  // F10
      if (code == 0x0E && !typed_.empty()) typed_.pop_back();
      if (code < 0x80 && !alt_ && !ctrl_) {
        if (const char c = CharacterFor(code, shift_)) {
          if (crash && c == 'C') std::abort();
          if (crash && c == 'S') Fault();
          if (crash && c == 'N') *static_cast<volatile int*>(nowhere_) = 1;
          typed_ += c;
        }
      }
    }
    Redraw();
    return true;
  }

 private:
  void Redraw() {
    for (int row : {4, 6, 8}) ClearRow(view_, row, 0x07);
    Put(view_, 4, 0, "Typed: " + typed_, 0x07);
    std::string codes = "Codes:";
    for (const std::string& code : codes_) codes += " " + code;
    Put(view_, 6, 0, codes, 0x07);
    Put(view_, 8, 0, mouse_, 0x07);
    view_.cursor.row = 4;
    view_.cursor.column = 7 + static_cast<int>(typed_.size());
  }

  DisplayView view_;
  void* volatile nowhere_ = nullptr;  // a write through it: undefined behaviour, or a fault
  std::string typed_;
  std::deque<std::string> codes_;
  std::string mouse_ = "Mouse: none";
  uint8_t last_ = 0;
  bool shift_ = false;
  bool alt_ = false;
  bool ctrl_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool line_only = argc > 1 && std::strcmp(argv[1], "--line") == 0;
  const bool crash = argc > 1 && std::strcmp(argv[1], "--crash") == 0;
  std::string error;
  auto terminal =
      pc::terminal::TerminalFrontEnd::Open(pc::terminal::TerminalOptionsFromEnvironment(), &error);
  if (!terminal) {
    std::fprintf(stderr, "terminal_fixture: %s\n", error.c_str());
    return 2;
  }
  if (line_only) {
    std::fprintf(stderr, "a message on standard error\n");
    DisplayView view;
    Put(view, 0, 0, "Hello from the PC.", 0x07);
    view.cursor.row = 1;
    terminal->Present(view);
    terminal->Shutdown(view);
    return 0;
  }
  // The fixture holds a writer open itself, so the FIFO never reports a hang-up.
  int wake_fd = -1, wake_writer = -1;
  constexpr std::string_view kWakeOption = "--wake=";
  if (argc > 1 && std::string_view(argv[1]).starts_with(kWakeOption)) {
    const char* fifo = argv[1] + kWakeOption.size();
    wake_fd = ::open(fifo, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    wake_writer = ::open(fifo, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    terminal->AddWakeDescriptor(wake_fd);
  }
  std::string woke;
  Fixture fixture;
  std::vector<InputEvent> events;
  bool running = true;
  while (running) {
    events.clear();
    terminal->Poll(events);
    for (const InputEvent& event : events) running = running && fixture.Take(event, crash);
    if (wake_fd >= 0) {
      char bytes[64];
      ssize_t count = ::read(wake_fd, bytes, sizeof bytes);
      if (count > 0) {
        woke.append(bytes, static_cast<size_t>(count));
        Put(fixture.view(), 10, 0, "Woke: " + woke, 0x07);
      }
    }
    terminal->Present(fixture.view());
    uint64_t wait = wake_fd >= 0 ? kHourUs : kTickUs;
    if (running && events.empty()) terminal->Wait(pc::WaitReason::kInput, terminal->Now() + wait);
  }
  if (wake_fd >= 0) {
    terminal->RemoveWakeDescriptor(wake_fd);
    ::close(wake_fd);
    ::close(wake_writer);
  }
  Put(fixture.view(), 22, 0, "Bye.", 0x07);
  terminal->Shutdown(fixture.view());
  return 0;
}
