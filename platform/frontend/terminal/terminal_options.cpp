/*
 * Overlays environment settings on the options passed in, and converts prefix keys between text,
 * control byte and display name. Each variable is parsed separately and assigned only once
 * accepted, so one bad value does not disturb the rest. TERM is copied unchecked.
 */
#include "platform/frontend/terminal/terminal_options.h"

#include <cstdlib>

namespace pc::terminal {
namespace {

// A variable set to nothing counts as unset here: the result is null or a non-empty string.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

int ParseFlag(const std::string& text) {
  if (text == "1" || text == "on" || text == "yes" || text == "true") return 1;
  if (text == "0" || text == "off" || text == "no" || text == "false") return 0;
  return -1;
}

}  // namespace

int ParsePrefixKey(const std::string& text) {
  if (text.empty() || text == "none" || text == "off") return 0;
  std::string key = text;
  // "C-a" becomes "^a", so the checks below handle one spelling.
  if (key.size() == 3 && (key[0] == 'C' || key[0] == 'c') && key[1] == '-') key.replace(0, 2, "^");
  if (key.size() != 2 || key[0] != '^') return -1;
  const char c = key[1];
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  // ']' (5Dh) minus '@' (40h) gives 1Dh; "^@" gives 0, the same as no prefix key.
  if (c >= '@' && c <= '_') return c - '@';
  return -1;
}

std::string PrefixKeyName(uint8_t control_byte) {
  return std::string("Ctrl-") + static_cast<char>('@' + (control_byte & 0x1F));
}

TerminalOptions TerminalOptionsFromEnvironment(TerminalOptions options) {
  const char* term = std::getenv("TERM");
  options.term = term ? term : "";
  if (const char* value = Variable("LUMENARY_ESC_TIMEOUT")) {
    char* end = nullptr;
    const long ms = std::strtol(value, &end, 10);
    // Refuses text without digits, a tail as in "25ms", and overflow, which strtol clamps far
    // above 2000.
    if (end != value && *end == '\0' && ms >= 0 && ms <= 2000)
      options.esc_timeout_ms = static_cast<uint32_t>(ms);
  }
  if (const char* value = Variable("LUMENARY_TRUECOLOR")) {
    if (const int flag = ParseFlag(value); flag >= 0) options.vga_truecolor = flag == 1;
  }
  if (const char* value = Variable("LUMENARY_ASCII")) {
    if (const int flag = ParseFlag(value); flag >= 0) options.force_ascii = flag == 1;
  }
  // Not read through Variable, because an empty value has a meaning here: it turns the prefix key
  // off.
  if (const char* value = std::getenv("LUMENARY_PREFIX_KEY")) {
    if (const int key = ParsePrefixKey(value); key >= 0)
      options.prefix_key = static_cast<uint8_t>(key);
  }
  if (const char* value = Variable("LUMENARY_BELL")) {
    const std::string mode = value;
    if (mode == "off") options.bell = BellMode::kOff;
    if (mode == "first") options.bell = BellMode::kFirstOfBurst;
    if (mode == "every") options.bell = BellMode::kEveryTone;
  }
  return options;
}

}  // namespace pc::terminal
