#include "platform/command/terminal_emulator.h"

#include <algorithm>

namespace pc::command {

TerminalEmulator::TerminalEmulator(int rows, int columns)
    : rows_(rows), columns_(columns), vt_(vterm_new(rows, columns)) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &TerminalEmulator::OnOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks callbacks = {
      .damage = &TerminalEmulator::OnDamage,
      .moverect = nullptr,
      .movecursor = &TerminalEmulator::OnMoveCursor,
      .settermprop = &TerminalEmulator::OnTermProp,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Whole-screen damage is enough: the painter repaints all cells whenever anything changed.
  vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_SCROLL);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

TerminalEmulator::~TerminalEmulator() { vterm_free(vt_); }

namespace {
constexpr uint8_t kEsc = 0x1B, kCancel = 0x18, kSubstitute = 0x1A, kBell = 0x07;
// Longer sequences are nonsense: what lies beyond is dropped, up to their final byte.
constexpr size_t kLongestSequence = 256;

// libvterm keeps 16 parameters (and sub-parameters) of a control sequence: one with more is
// dropped.
constexpr long kMostSeparators = 15;
bool IsSeparator(char c) { return c == ';' || c == ':'; }

bool StartsString(uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}
}  // namespace

void TerminalEmulator::Feed(std::string_view bytes) {
  std::string pending;  // what goes to libvterm as it is
  auto hold = [&](uint8_t byte, bool final = false) {
    if (final || sequence_.size() < kLongestSequence) sequence_.push_back(static_cast<char>(byte));
  };
  auto release = [&](Parse next) {
    if (!sequence_.empty())
      string_ended_ = false;  // libvterm ends the string on the sequence itself
    // libvterm writes past its table of parameters while it reads them: such a sequence is dropped
    // whether it ends or is broken off.
    // Cancel instead, so that libvterm leaves any sequence it was in (one this one broke off).
    if (std::count_if(sequence_.begin(), sequence_.end(), IsSeparator) > kMostSeparators)
      sequence_ = "\x18";
    pending += sequence_;
    sequence_.clear();
    parse_ = next;
  };
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == kEsc) {  // starts a new sequence whatever came before, and ends a string
      if (parse_ == Parse::kString) string_ended_ = true;
      release(Parse::kEscape);
      hold(byte);
      continue;
    }
    const bool cancel = byte == kCancel || byte == kSubstitute;
    if (parse_ != Parse::kGround && parse_ != Parse::kString && byte < 0x20 && !cancel) {
      pending.push_back(c);  // a control inside a sequence acts at once, as in libvterm
      continue;
    }
    switch (parse_) {
      case Parse::kGround:
        pending.push_back(c);
        if (byte >= 0x80 && byte < 0xC0) {
          if (!last_character_.empty() && static_cast<uint8_t>(last_character_[0]) >= 0xC0)
            last_character_.push_back(c);
        } else if (byte >= 0x20 && byte != 0x7F) {
          last_character_.assign(1, c);
        }
        break;
      case Parse::kEscape:
        // libvterm ignores bytes from 80h up here, and starts a control sequence at "[" even after
        // intermediate bytes (Esc ( [ 3 b repeats): so does this.
        if (byte >= 0x80) break;
        if (byte == '[') {
          sequence_ = "\x1b[";
          parse_ = Parse::kSequence;
          break;
        }
        hold(byte, byte >= 0x30 || cancel);
        if (StartsString(byte)) {
          release(Parse::kString);
        } else if (cancel || byte >= 0x30) {
          release(Parse::kGround);
        }
        break;
      case Parse::kSequence: {
        if (byte == 'b' && sequence_.find_first_not_of("0123456789;:", 2) == std::string::npos) {
          // What the sequence broke off ends: a string, or a sequence libvterm was reading.
          pending += string_ended_ ? "\x1b\\" : "\x18";
          string_ended_ = false;
          Write(pending);
          Repeat(std::string_view(sequence_).substr(2));
          sequence_.clear();
          parse_ = Parse::kGround;
          break;
        }
        const bool final = cancel || (byte >= 0x40 && byte <= 0x7E);
        hold(byte, final);
        if (final) release(Parse::kGround);
        break;
      }
      case Parse::kString:
        pending.push_back(c);
        if (byte == kBell || cancel) parse_ = Parse::kGround;
        break;
    }
  }
  Write(pending);
  vterm_screen_flush_damage(screen_);
}

void TerminalEmulator::Write(std::string& pending) {
  if (!pending.empty()) vterm_input_write(vt_, pending.data(), pending.size());
  pending.clear();
}

void TerminalEmulator::Repeat(std::string_view parameters) {
  int count = 0;
  for (char c : parameters.substr(0, parameters.find_first_of(";:")))
    count = std::min(count * 10 + (c - '0'), 10000);
  if (last_character_.empty()) return;
  // Up to the end of the line, as the sequence does: no wrap onto the next.
  const int room = columns_ - cursor().col;
  for (int i = 0; i < std::min(std::max(count, 1), room); ++i) {
    vterm_input_write(vt_, last_character_.data(), last_character_.size());
  }
}

VTermScreenCell TerminalEmulator::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  return cell;
}

VTermPos TerminalEmulator::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position;
}

void TerminalEmulator::ToRgb(VTermColor& colour) const {
  vterm_screen_convert_color_to_rgb(screen_, &colour);
}

std::string TerminalEmulator::TakeOutput() {
  std::string result;
  result.swap(output_);
  return result;
}

int TerminalEmulator::OnDamage(VTermRect, void* self) {
  static_cast<TerminalEmulator*>(self)->changed_ = true;
  return 1;
}

int TerminalEmulator::OnMoveCursor(VTermPos, VTermPos, int, void* self) {
  static_cast<TerminalEmulator*>(self)->changed_ = true;
  return 1;
}

int TerminalEmulator::OnTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto& terminal = *static_cast<TerminalEmulator*>(self);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: terminal.cursor_visible_ = value->boolean; break;
    case VTERM_PROP_CURSORSHAPE: terminal.cursor_shape_ = value->number; break;
    case VTERM_PROP_MOUSE: terminal.mouse_mode_ = value->number; break;
    default: return 0;
  }
  terminal.changed_ = true;
  return 1;
}

void TerminalEmulator::OnOutput(const char* bytes, size_t length, void* self) {
  static_cast<TerminalEmulator*>(self)->output_.append(bytes, length);
}

}  // namespace pc::command
