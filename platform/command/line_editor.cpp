/*
 * Reads and edits one command line key by key, and keeps the lines entered for recall.
 * ReadCommandLine() makes a new Editor for each line, whose Read() loop leads to Append(),
 * RubOut() and Replace(). These change line_ and the screen together, so a change made around them
 * would put the two out of step. The history gets the line after Enter.
 */
#include "platform/command/line_editor.h"

#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

constexpr uint8_t kBackspace = 0x08, kEnter = 0x0D, kEscape = 0x1B, kBell = 0x07;
namespace scan {
constexpr uint8_t kF1 = 0x3B, kF3 = 0x3D, kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D;
}  // namespace scan

class Editor {
 public:
  Editor(dos::ProcessContext& context, const LineHistory& history, size_t limit)
      : context_(context), history_(history), limit_(limit), recalled_(history.lines().size()) {}

  std::string Read() {
    for (;;) {
      uint8_t key = dos::ReadCharacter(context_);
      // An extended key comes as two reads, 0 and then the scan code; without the second read here
      // the scan code would pass for a typed character.
      if (key == 0) {
        Extended(dos::ReadCharacter(context_));
      } else if (key == kEnter) {
        Echo("\r\n");
        return line_;
      } else if (key == kBackspace) {
        RubOut();
      } else if (key == kEscape) {
        Replace("");
      } else if (key >= 0x20 || key == '\t') {
        Append(std::string(1, key == '\t' ? ' ' : static_cast<char>(key)));
      }
    }
  }

 private:
  void Extended(uint8_t scan_code) {
    const std::string last = history_.last();
    switch (scan_code) {
      case scan::kF1:
      case scan::kRight:
        // The position alone decides what is copied: with DIR A: as the last line and CD typed, F1
        // adds R and F3 adds R A:.
        if (line_.size() < last.size()) Append(last.substr(line_.size(), 1));
        break;
      case scan::kF3:
        if (line_.size() < last.size()) Append(last.substr(line_.size()));
        break;
      case scan::kLeft: RubOut(); break;
      case scan::kUp:
        if (recalled_ > 0) Replace(history_.lines()[--recalled_]);
        break;
      case scan::kDown:
        // With three lines kept, recalled_ starts at 3 and Up shows index 2, the newest; Down from
        // there goes back to 3 and an empty line.
        if (recalled_ + 1 < history_.lines().size()) Replace(history_.lines()[++recalled_]);
        else if (recalled_ < history_.lines().size()) {
          recalled_ = history_.lines().size();
          Replace("");
        }
        break;
      default: break;
    }
  }

  void Append(const std::string& text) {
    for (char c : text) {
      // Tested for each character, so a longer text is cut at the limit with one beep.
      if (line_.size() >= limit_) {
        Echo(std::string(1, static_cast<char>(kBell)));
        return;
      }
      line_.push_back(c);
      Echo(std::string(1, c));
    }
  }

  void RubOut() {
    // On an empty line the backspace would wipe the prompt.
    if (line_.empty()) return;
    line_.pop_back();
    Echo("\b \b");
  }

  void Replace(const std::string& text) {
    while (!line_.empty()) RubOut();
    Append(text);
  }

  void Echo(const std::string& text) { dos::Write(context_, dos::kStdout, text); }

  dos::ProcessContext& context_;
  const LineHistory& history_;
  size_t limit_;
  size_t recalled_;  // the history line shown; the size when none is
  std::string line_;
};

}  // namespace

void LineHistory::Add(const std::string& line) {
  if (line.empty()) return;
  if (!lines_.empty() && lines_.back() == line) return;
  lines_.push_back(line);
  // Lines come in one at a time, so dropping the oldest one is enough.
  if (lines_.size() > kKept) lines_.erase(lines_.begin());
}

std::string ReadCommandLine(dos::ProcessContext& context, LineHistory& history, size_t limit) {
  std::string line = Editor(context, history, limit).Read();
  history.Add(line);
  return line;
}

}  // namespace pc::command
