/*
 * Drives a whole PC from the caller's thread: input goes into the front end's queue, the machine
 * thread runs until it is idle again, and the screen is then read back while the program stands
 * still. Start, StartCode, Queue and Wait end in Check, which throws in the caller's thread
 * whatever exception ended the program. Members are destroyed in reverse order, so the machine
 * thread is joined before the PC and the front end it uses go away.
 */
#include "platform/pc/headless_pc.h"

#include <stdexcept>

#include "platform/pc/key_names.h"

namespace pc {

HeadlessPc::HeadlessPc(const dos::ProgramTable& programs, HeadlessPcConfig config)
    : front_end_(config.local_time_at_start), thread_(front_end_) {
  for (int port = 0; port < 3; ++port) {
    // The sinks must be filled in before config.pc is moved into the PC below; the shared pointer
    // kept here is what printed() reads.
    if (!config.pc.bios.printers[port]) {
      printers_[port] = std::make_shared<MemoryPrinterSink>();
      config.pc.bios.printers[port] = printers_[port];
    }
  }
  pc_ = std::make_unique<Pc>(front_end_, programs, std::move(config.pc));
}

HeadlessPc::~HeadlessPc() {
  if (!thread_.finished()) {
    // The program is parked in an input wait: switch the PC off, which unwinds it.
    front_end_.Queue(InputEvent::PowerOff());
    // Check is not called here, so a failure during the unwinding is not thrown out of the
    // destructor.
    thread_.RunUntilIdle();
  }
}

void HeadlessPc::Start(std::string program_path, std::string command_tail) {
  thread_.Start(
      [this, program_path = std::move(program_path), command_tail = std::move(command_tail)] {
        try {
          // A power-off skips this assignment, and exit_code_ keeps its initial -1.
          exit_code_ = pc_->Run(program_path, command_tail);
        } catch (const PowerOff&) {
        }
      });
  Check();
}

void HeadlessPc::StartCode(std::function<void()> body) {
  thread_.Start([body = std::move(body)] {
    try {
      body();
    } catch (const PowerOff&) {
    }
  });
  Check();
}

void HeadlessPc::Queue(const std::vector<InputEvent>& events) {
  // All events are queued before the program runs, so a long text is delivered in one go.
  for (const InputEvent& event : events) front_end_.Queue(event);
  thread_.RunUntilIdle();
  Check();
}

void HeadlessPc::Type(std::string_view text) { Queue(ScanCodesForText(text)); }

void HeadlessPc::Press(std::string_view key_name) {
  auto codes = ScanCodesForKey(key_name);
  if (!codes) throw std::invalid_argument("unknown key name: " + std::string(key_name));
  Queue(*codes);
}

void HeadlessPc::Scan(std::initializer_list<uint8_t> codes) {
  std::vector<InputEvent> events;
  for (uint8_t code : codes) events.push_back(InputEvent::Scan(code));
  Queue(events);
}

void HeadlessPc::Mouse(Point cell, uint8_t buttons) {
  Queue({InputEvent::Mouse({cell.row - 1, cell.column - 1}, buttons)});
}

void HeadlessPc::Wait(uint64_t milliseconds) {
  thread_.RunFor(milliseconds * 1000);
  Check();
}

void HeadlessPc::Check() { thread_.RethrowFailure(); }

Point HeadlessPc::Cursor() const {
  const Point cursor = Screen().cursor;
  return {cursor.row + 1, cursor.column + 1};
}

std::string HeadlessPc::Row(int row) const { return Text(row, 1, DisplayView::kColumns); }

std::string HeadlessPc::Text(int row, int column, int length) const {
  DisplayView view = Screen();
  std::string text;
  // Text stops at the right edge instead of wrapping: at 80 columns, column 79 with length 5 gives
  // two characters.
  for (int i = 0; i < length && column - 1 + i < DisplayView::kColumns; ++i) {
    text.push_back(static_cast<char>(view.At(row - 1, column - 1 + i).character));
  }
  return text;
}

uint8_t HeadlessPc::Attribute(int row, int column) const {
  return Screen().At(row - 1, column - 1).attribute;
}

uint8_t HeadlessPc::Character(int row, int column) const {
  return Screen().At(row - 1, column - 1).character;
}

std::string HeadlessPc::printed(int port) const {
  return printers_[port] ? printers_[port]->text() : std::string();
}

}  // namespace pc
