#include "platform/frontend/terminal/input_decoder.h"

#include <algorithm>
#include <charconv>

#include "platform/frontend/terminal/us_keyboard.h"

namespace pc::terminal {
namespace {

constexpr char kEsc = 0x1B;
constexpr std::string_view kPasteEnd = "\x1b[201~";
// A sequence longer than Esc and one byte is no key the user could have typed: it is a report cut
// between reads, so it may wait longer for its rest before it is thrown away.
constexpr uint64_t kUnfinishedReportTimeoutUs = 300'000;
// A paste whose end never comes (a terminal that lost it) stops swallowing keys after this long
// without input.
constexpr uint64_t kPasteIdleTimeoutUs = 1'000'000;
constexpr char kBell = 0x07, kCancel = 0x18, kSubstitute = 0x1A;

// Esc ] (OSC), Esc P (DCS), Esc _ (APC), Esc ^ (PM) and Esc X (SOS) open a control string: a
// terminal's answer to a query (a colour, a capability, a graphics reply), never typed.
bool OpensControlString(char c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; }

// CSI parameters: "1;5", "<0;12;3", "97:65;6:1". A missing value is -1.
struct Parameters {
  char marker = 0;  // < = > ? before the numbers
  std::vector<std::vector<int>> values;

  int Get(size_t index, size_t sub, int fallback) const {
    if (index >= values.size() || sub >= values[index].size() || values[index][sub] < 0)
      return fallback;
    return values[index][sub];
  }
};

Parameters ParseParameters(std::string_view text) {
  Parameters result;
  if (!text.empty() && text[0] >= '<' && text[0] <= '?') {
    result.marker = text[0];
    text.remove_prefix(1);
  }
  result.values.emplace_back();
  size_t i = 0;
  while (true) {
    int value = -1;
    const size_t begin = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i > begin) {
      value = 0;
      std::from_chars(text.data() + begin, text.data() + std::min(i, begin + 9), value);
    }
    result.values.back().push_back(value);
    if (i >= text.size()) break;
    if (text[i] == ';') result.values.emplace_back();
    ++i;  // ':' (a sub-parameter follows) or ';'
  }
  return result;
}

// xterm numbers modifiers as 1 + bits; kitty adds more bits (Super, Hyper, Meta, the locks) that
// have no PC key.
uint8_t ModifiersFromParameter(int value) {
  if (value < 1) return 0;
  return static_cast<uint8_t>((value - 1) & (kShift | kAlt | kCtrl));
}

// CSI n ~
std::optional<KeyStroke> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return KeyStroke::Extended(scan::kPad7);      // Home
    case 2: return KeyStroke::Extended(scan::kPad0);      // Insert
    case 3: return KeyStroke::Extended(scan::kPadPoint);  // Delete
    case 4:
    case 8: return KeyStroke::Extended(scan::kPad1);  // End
    case 5: return KeyStroke::Extended(scan::kPad9);  // Page Up
    case 6: return KeyStroke::Extended(scan::kPad3);  // Page Down
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return KeyStroke::Key(static_cast<uint8_t>(scan::kF1 + number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return KeyStroke::Key(static_cast<uint8_t>(scan::kF1 + 5 + number - 17));
    case 23: return KeyStroke::Key(scan::kF11);
    case 24: return KeyStroke::Key(scan::kF12);
    default: return std::nullopt;
  }
}

// CSI (1;m) X and SS3 X for the cursor keys and F1-F4.
std::optional<KeyStroke> LetterKey(char final_byte) {
  switch (final_byte) {
    case 'A': return KeyStroke::Extended(scan::kPad8);
    case 'B': return KeyStroke::Extended(scan::kPad2);
    case 'C': return KeyStroke::Extended(scan::kPad6);
    case 'D': return KeyStroke::Extended(scan::kPad4);
    case 'H': return KeyStroke::Extended(scan::kPad7);
    case 'F': return KeyStroke::Extended(scan::kPad1);
    case 'E': return KeyStroke::Key(scan::kPad5);  // keypad 5 without Num Lock
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return KeyStroke::Key(static_cast<uint8_t>(scan::kF1 + final_byte - 'P'));
    case 'Z': return KeyStroke::Key(scan::kTab, kShift);
    default: return std::nullopt;
  }
}

// SS3 X: the cursor keys and F1-F4 as above, and the keypad in application mode.
std::optional<KeyStroke> Ss3Key(char final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y')
    return KeyStroke::Key(scan::kPadDigits[final_byte - 'p']);
  switch (final_byte) {
    case 'n': return KeyStroke::Key(scan::kPadPoint);
    case 'M': return KeyStroke::Extended(scan::kEnter);
    case 'k': return KeyStroke::Key(scan::kPadPlus);
    case 'm': return KeyStroke::Key(scan::kPadMinus);
    case 'j': return KeyStroke::Key(scan::kPadMultiply);
    case 'o': return KeyStroke::Extended(scan::kSlash);
    case 'X': return KeyForPrintable('=');
    default: return LetterKey(final_byte);
  }
}

// CSI code u: kitty names keys by Unicode character, and the keypad and other keys that have no
// character by numbers from the private use area.
std::optional<KeyStroke> KittyKey(int code) {
  constexpr int kKeypad0 = 57399;
  if (code >= kKeypad0 && code <= kKeypad0 + 9)
    return KeyStroke::Key(scan::kPadDigits[code - kKeypad0]);
  switch (code) {
    case 57409: return KeyStroke::Key(scan::kPadPoint);    // decimal
    case 57410: return KeyStroke::Extended(scan::kSlash);  // divide
    case 57411: return KeyStroke::Key(scan::kPadMultiply);
    case 57412: return KeyStroke::Key(scan::kPadMinus);
    case 57413: return KeyStroke::Key(scan::kPadPlus);
    case 57414: return KeyStroke::Extended(scan::kEnter);
    case 57415: return KeyForPrintable('=');
    case 57416: return KeyStroke::Key(scan::kPadPoint);  // separator
    case 57417: return KeyStroke::Key(scan::kPad4);      // the keypad's own arrows
    case 57418: return KeyStroke::Key(scan::kPad6);
    case 57419: return KeyStroke::Key(scan::kPad8);
    case 57420: return KeyStroke::Key(scan::kPad2);
    case 57421: return KeyStroke::Key(scan::kPad9);
    case 57422: return KeyStroke::Key(scan::kPad3);
    case 57423: return KeyStroke::Key(scan::kPad7);
    case 57424: return KeyStroke::Key(scan::kPad1);
    case 57425: return KeyStroke::Key(scan::kPad0);
    case 57426: return KeyStroke::Key(scan::kPadPoint);
    case 57427: return KeyStroke::Key(scan::kPad5);
    default: break;
  }
  if (code < 0 || (code >= 0xE000 && code <= 0xF8FF)) return std::nullopt;
  return KeyForCodePoint(static_cast<char32_t>(code), 0);
}

int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes a UTF-8 sequence of the length its lead byte gives; nothing when it is broken.
std::optional<char32_t> DecodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  char32_t value = bytes.size() == 1 ? lead : lead & (0x7F >> bytes.size());
  for (size_t i = 1; i < bytes.size(); ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  return value;
}

bool IsParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }

}  // namespace

InputDecoder::InputDecoder(Options options) : options_(options), prefix_(options.prefix) {}

void InputDecoder::Feed(std::string_view bytes, uint64_t now, std::vector<InputEvent>& out) {
  if (bytes.empty()) return;
  // An Esc whose time ran out before these bytes came was a lone Esc, even if nobody ticked.
  Tick(now, out);
  last_input_ = now;
  const bool was_empty = buffer_.empty();
  buffer_.append(bytes);
  const size_t before = buffer_.size();
  Parse(/*settle=*/false, out);
  if (!buffer_.empty() && (was_empty || buffer_.size() < before)) unfinished_since_ = now;
}

void InputDecoder::Tick(uint64_t now, std::vector<InputEvent>& out) {
  const auto deadline = Deadline();
  if (!deadline || now < *deadline) return;
  if (in_paste_ && buffer_.empty()) {
    in_paste_ = false;
    return;
  }
  Parse(/*settle=*/true, out);
  if (in_paste_ && now >= last_input_ + kPasteIdleTimeoutUs) in_paste_ = false;
}

std::optional<uint64_t> InputDecoder::Deadline() const {
  if (buffer_.empty()) {
    if (in_paste_) return last_input_ + kPasteIdleTimeoutUs;
    return std::nullopt;
  }
  const bool could_be_typed =
      !in_paste_ && !in_control_string_ && buffer_.size() <= 2 && buffer_[0] == kEsc;
  return unfinished_since_ +
         (could_be_typed ? options_.esc_timeout_us : kUnfinishedReportTimeoutUs);
}

void InputDecoder::Parse(bool settle, std::vector<InputEvent>& out) {
  size_t at = 0;
  while (at < buffer_.size()) {
    const size_t used = ParseOne(at, settle, out);
    if (used == 0) break;
    at += used;
  }
  buffer_.erase(0, at);
}

size_t InputDecoder::ParseOne(size_t at, bool settle, std::vector<InputEvent>& out) {
  if (in_paste_) return ParsePaste(at, settle, out);
  if (in_control_string_) return SkipControlString(at, settle);
  const auto c = static_cast<unsigned char>(buffer_[at]);
  if (c == kEsc) return ParseEscape(at, settle, out);
  if (c < 0x20 || c == 0x7F) {
    EmitKey(KeyForControlByte(c), 0, out);
    return 1;
  }
  if (c < 0x80) {
    EmitKey(KeyForPrintable(c), 0, out);
    return 1;
  }
  return ParseUtf8(at, 0, settle, out);
}

size_t InputDecoder::ParseEscape(size_t at, bool settle, std::vector<InputEvent>& out) {
  const size_t size = buffer_.size();
  const KeyStroke esc = KeyStroke::Key(scan::kEscape);
  if (at + 1 >= size) {
    if (!settle) return 0;
    EmitKey(esc, 0, out);
    return 1;
  }
  const auto next = static_cast<unsigned char>(buffer_[at + 1]);
  if (next == '[') return ParseCsi(at, at + 2, 0, settle, out);
  if (next == 'O') return ParseSs3(at, at + 2, 0, settle, out);
  if (next == kEsc) {
    // Esc Esc [ ... is an Alt key in terminals that prefix whole sequences; otherwise the first
    // Esc was pressed on its own.
    if (at + 2 >= size && !settle) return 0;
    if (at + 2 < size && buffer_[at + 2] == '[') return ParseCsi(at, at + 3, kAlt, settle, out);
    if (at + 2 < size && buffer_[at + 2] == 'O') return ParseSs3(at, at + 3, kAlt, settle, out);
    EmitKey(esc, 0, out);
    return 1;
  }
  if (OpensControlString(static_cast<char>(next))) {
    // The same bytes are an Alt key (Alt-], Alt-P, ...) when nothing follows them at once.
    if (at + 2 >= size) {
      if (!settle) return 0;
      EmitKey(KeyForPrintable(next), kAlt, out);
      return 2;
    }
    in_control_string_ = true;
    return 2;
  }
  if (next < 0x20 || next == 0x7F) {
    EmitKey(KeyForControlByte(next), kAlt, out);
    return 2;
  }
  if (next < 0x80) {
    EmitKey(KeyForPrintable(next), kAlt, out);
    return 2;
  }
  const size_t used = ParseUtf8(at + 1, kAlt, settle, out);
  return used == 0 ? 0 : used + 1;
}

size_t InputDecoder::ParseCsi(size_t at, size_t start, uint8_t extra_modifiers, bool settle,
                              std::vector<InputEvent>& out) {
  const size_t size = buffer_.size();
  size_t i = start;
  if (i >= size) {
    if (!settle) return 0;
    if (extra_modifiers != 0) {  // Esc Esc [ alone: Esc, then Alt-[ on the next round
      EmitKey(KeyStroke::Key(scan::kEscape), 0, out);
      return 1;
    }
    EmitKey(KeyForPrintable('['), kAlt, out);
    return i - at;
  }
  if (buffer_[i] == 'M') {  // X10 mouse: three raw bytes follow
    if (i + 3 >= size) return settle ? size - at : 0;
    const int buttons = static_cast<unsigned char>(buffer_[i + 1]) - 32;
    const int column = static_cast<unsigned char>(buffer_[i + 2]) - 32;
    const int row = static_cast<unsigned char>(buffer_[i + 3]) - 32;
    HandleMouse(buttons, column, row, (buttons & 3) == 3, out);
    return i + 4 - at;
  }
  if (buffer_[i] == '[') {  // the Linux console's F1-F5: Esc [ [ A..E
    if (i + 1 >= size) return settle ? size - at : 0;
    const char key = buffer_[i + 1];
    if (key >= 'A' && key <= 'E') {
      EmitKey(KeyStroke::Key(static_cast<uint8_t>(scan::kF1 + key - 'A')), extra_modifiers, out);
    }
    return i + 2 - at;
  }
  const size_t parameters_begin = i;
  while (i < size && IsParameterByte(buffer_[i])) ++i;
  const size_t parameters_end = i;
  while (i < size && IsIntermediateByte(buffer_[i])) ++i;
  if (i >= size) return settle ? size - at : 0;
  const char final_byte = buffer_[i];
  if (final_byte < 0x40 || final_byte > 0x7E)
    return i - at;  // broken: drop it up to the stray byte
  if (i == parameters_end) {
    const std::string parameters =
        buffer_.substr(parameters_begin, parameters_end - parameters_begin);
    HandleCsi(parameters, final_byte, extra_modifiers, out);
  }
  return i + 1 - at;
}

size_t InputDecoder::ParseSs3(size_t at, size_t start, uint8_t extra_modifiers, bool settle,
                              std::vector<InputEvent>& out) {
  const size_t size = buffer_.size();
  size_t i = start;
  if (i >= size) {
    if (!settle) return 0;
    if (extra_modifiers != 0) {
      EmitKey(KeyStroke::Key(scan::kEscape), 0, out);
      return 1;
    }
    EmitKey(KeyForPrintable('O'), kAlt, out);
    return i - at;
  }
  // Some terminals put the modifier between SS3 and the key: Esc O 5 A, Esc O 1;5 A.
  const size_t parameters_begin = i;
  while (i < size && ((buffer_[i] >= '0' && buffer_[i] <= '9') || buffer_[i] == ';')) ++i;
  if (i >= size) return settle ? size - at : 0;
  const Parameters parameters =
      ParseParameters(buffer_.substr(parameters_begin, i - parameters_begin));
  const int modifier = parameters.Get(parameters.values.size() - 1, 0, 1);
  EmitKey(Ss3Key(buffer_[i]), ModifiersFromParameter(modifier) | extra_modifiers, out);
  return i + 1 - at;
}

size_t InputDecoder::ParseUtf8(size_t at, uint8_t extra_modifiers, bool settle,
                               std::vector<InputEvent>& out) {
  const int length = Utf8Length(static_cast<unsigned char>(buffer_[at]));
  if (length == 0) return 1;  // a stray byte
  if (at + length > buffer_.size()) return settle ? buffer_.size() - at : 0;
  const auto code_point = DecodeUtf8(std::string_view(buffer_).substr(at, length));
  if (!code_point) return 1;
  EmitKey(KeyForCodePoint(*code_point, 0), extra_modifiers, out);
  return length;
}

size_t InputDecoder::ParsePaste(size_t at, bool settle, std::vector<InputEvent>& out) {
  const std::string_view rest = std::string_view(buffer_).substr(at);
  const size_t end = rest.find(kPasteEnd);
  if (end != std::string_view::npos) {
    TypePastedText(rest.substr(0, end), out);
    in_paste_ = false;
    return end + kPasteEnd.size();
  }
  // Keep back what may be the start of the end marker.
  size_t keep = 0;
  if (!settle) {
    for (size_t k = std::min(rest.size(), kPasteEnd.size() - 1); k > 0; --k) {
      if (rest.substr(rest.size() - k) == kPasteEnd.substr(0, k)) {
        keep = k;
        break;
      }
    }
  }
  TypePastedText(rest.substr(0, rest.size() - keep), out);
  if (settle) paste_utf8_.clear();
  return rest.size() - keep;
}

// Inside a control string every byte is dropped, however long the string and however slowly it
// comes, up to its end: ST (Esc and backslash), BEL, or CAN and SUB, which cancel it. Any other
// control byte or an Esc that starts something else also ends it and counts as typed: a string
// holds no control bytes, and so a key the user presses always gets through.
size_t InputDecoder::SkipControlString(size_t at, bool settle) {
  const size_t size = buffer_.size();
  for (size_t i = at; i < size; ++i) {
    const char c = buffer_[i];
    if (c == kBell || c == kCancel || c == kSubstitute) {
      in_control_string_ = false;
      return i + 1 - at;
    }
    if (c == kEsc) {
      if (i + 1 >= size && !settle) return i - at;  // ST may be cut between reads: wait for it
      in_control_string_ = false;
      if (i + 1 < size && buffer_[i + 1] == '\\') return i + 2 - at;
      return i - at;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
      in_control_string_ = false;
      return i - at;
    }
  }
  return size - at;
}

void InputDecoder::HandleCsi(std::string_view parameter_text, char final_byte,
                             uint8_t extra_modifiers, std::vector<InputEvent>& out) {
  const Parameters parameters = ParseParameters(parameter_text);
  if (parameters.marker ==
      '<') {  // SGR mouse: CSI < buttons ; column ; row M (press) or m (release)
    if (final_byte == 'M' || final_byte == 'm') {
      HandleMouse(parameters.Get(0, 0, 0), parameters.Get(1, 0, 1), parameters.Get(2, 0, 1),
                  final_byte == 'm', out);
    }
    return;
  }
  if (parameters.marker != 0) return;  // answers to queries
  const uint8_t modifiers = ModifiersFromParameter(parameters.Get(1, 0, 1)) | extra_modifiers;
  switch (final_byte) {
    case '~': {
      const int number = parameters.Get(0, 0, -1);
      if (number == 200) {
        in_paste_ = true;
        paste_after_cr_ = false;
        return;
      }
      if (number == 201) return;
      if (number == 27) {  // modifyOtherKeys: CSI 27 ; modifiers ; character ~
        const int code = parameters.Get(2, 0, -1);
        if (code >= 0) EmitKey(KeyForCodePoint(static_cast<char32_t>(code), 0), modifiers, out);
        return;
      }
      EmitKey(TildeKey(number), modifiers, out);
      return;
    }
    case 'u': {  // kitty: CSI code ; modifiers : event u (event 3 is a release)
      if (parameters.Get(1, 1, 1) == 3) return;
      EmitKey(KittyKey(parameters.Get(0, 0, -1)), modifiers, out);
      return;
    }
    default: EmitKey(LetterKey(final_byte), modifiers, out); return;
  }
}

void InputDecoder::HandleMouse(int button_bits, int column, int row, bool release,
                               std::vector<InputEvent>& out) {
  if (button_bits < 0 || (button_bits & 64) || (button_bits & 128)) return;  // wheel, extra buttons
  const int button = button_bits & 3;
  const bool motion = button_bits & 32;
  // The terminal counts left, middle, right; the PC's mouse driver left, right, middle.
  constexpr uint8_t kPcBit[4] = {1, 4, 2, 0};
  uint8_t buttons = mouse_buttons_;
  if (!motion) {
    if (release) {
      buttons = button == 3 ? 0 : static_cast<uint8_t>(buttons & ~kPcBit[button]);
    } else {
      buttons |= kPcBit[button];
    }
  }
  column = std::clamp(column - 1, 0, DisplayView::kColumns - 1);
  row = std::clamp(row - 1, 0, DisplayView::kRows - 1);
  if (buttons == mouse_buttons_ && column == mouse_column_ && row == mouse_row_) return;
  mouse_buttons_ = buttons;
  mouse_column_ = column;
  mouse_row_ = row;
  out.push_back(InputEvent::Mouse({row, column}, buttons));
}

void InputDecoder::EmitKey(std::optional<KeyStroke> key, uint8_t extra_modifiers,
                           std::vector<InputEvent>& out) {
  if (!key) return;
  if (key->kind == KeyStroke::Kind::kKey) key->modifiers |= extra_modifiers;
  if (auto typed = prefix_.Filter(*key)) AppendScanCodes(*typed, out);
}

void InputDecoder::TypePastedText(std::string_view text, std::vector<InputEvent>& out) {
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    char32_t code_point = c;
    if (!paste_utf8_.empty() || c >= 0x80) {
      if (paste_utf8_.empty() && Utf8Length(c) == 0) continue;
      paste_utf8_ += byte;
      const int length = Utf8Length(static_cast<unsigned char>(paste_utf8_[0]));
      if (static_cast<int>(paste_utf8_.size()) < length) continue;
      const auto decoded = DecodeUtf8(paste_utf8_);
      paste_utf8_.clear();
      if (!decoded) continue;
      code_point = *decoded;
    }
    const bool after_cr = paste_after_cr_;
    paste_after_cr_ = code_point == '\r';
    std::optional<KeyStroke> key;
    if (code_point == '\r' || (code_point == '\n' && !after_cr)) {
      key = KeyStroke::Key(scan::kEnter);
    } else if (code_point == '\t') {
      key = KeyStroke::Key(scan::kTab);
    } else if (code_point >= 0x20 && code_point != 0x7F) {
      key = KeyForCodePoint(code_point, 0);
    }
    if (key) AppendScanCodes(*key, out);
  }
}

}  // namespace pc::terminal
