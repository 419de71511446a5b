#pragma once
// Turns the bytes an xterm-compatible terminal sends into what a PC keyboard and mouse would
// report: scan-code make and break sequences with the shift keys around them, and mouse states in
// text cells. Understands CSI and SS3 keys with xterm modifiers, the kitty keyboard protocol and
// modifyOtherKeys reports, the Linux console's F1-F5, Esc-prefixed Alt keys, bracketed paste and
// SGR and X10 mouse reports; a terminal's reply strings (OSC, DCS, APC, PM, SOS) are swallowed
// whole. Pure: bytes and times in, events out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/terminal/key_stroke.h"
#include "platform/frontend/terminal/prefix_key.h"
#include "platform/machine/frontend.h"

namespace pc::terminal {

class InputDecoder {
 public:
  struct Options {
    // How long a lone Esc waits for the rest of an Alt key or escape sequence.
    uint64_t esc_timeout_us = 25'000;
    // The prefix key (see prefix_key.h); nothing turns it off.
    std::optional<KeyStroke> prefix;
  };

  explicit InputDecoder(Options options);

  // Bytes that arrived at time now (microseconds). Complete keys and mouse reports go to out; an
  // unfinished sequence waits for more bytes or for Tick.
  void Feed(std::string_view bytes, uint64_t now, std::vector<InputEvent>& out);

  // Settles an unfinished sequence whose time is up: a lone Esc becomes the Esc key.
  void Tick(uint64_t now, std::vector<InputEvent>& out);

  // When Tick has something to settle, if ever.
  std::optional<uint64_t> Deadline() const;

  // The disk change that the prefix key's disk command asked for since the last call, if any.
  std::optional<DiskRequest> TakeDiskRequest() { return prefix_.TakeDiskRequest(); }
  // The prefix key's power-off command: whether its question is open, and whether it was answered
  // yes since the last call.
  bool asking_power_off() const { return prefix_.asking_power_off(); }
  bool TakePowerOff() { return prefix_.TakePowerOff(); }

 private:
  // Parses one key, report or paste piece at the front of buffer_. Returns the bytes it used, or
  // 0 when they are not all there yet (with `settle`, an unfinished sequence is settled instead).
  size_t ParseOne(size_t at, bool settle, std::vector<InputEvent>& out);
  size_t ParseEscape(size_t at, bool settle, std::vector<InputEvent>& out);
  size_t ParseCsi(size_t at, size_t start, uint8_t extra_modifiers, bool settle,
                  std::vector<InputEvent>& out);
  size_t ParseSs3(size_t at, size_t start, uint8_t extra_modifiers, bool settle,
                  std::vector<InputEvent>& out);
  size_t ParseUtf8(size_t at, uint8_t extra_modifiers, bool settle, std::vector<InputEvent>& out);
  size_t ParsePaste(size_t at, bool settle, std::vector<InputEvent>& out);
  size_t SkipControlString(size_t at, bool settle);
  void Parse(bool settle, std::vector<InputEvent>& out);

  void HandleCsi(std::string_view parameters, char final_byte, uint8_t extra_modifiers,
                 std::vector<InputEvent>& out);
  void HandleMouse(int button_bits, int column, int row, bool release,
                   std::vector<InputEvent>& out);
  void EmitKey(std::optional<KeyStroke> key, uint8_t extra_modifiers, std::vector<InputEvent>& out);
  void TypePastedText(std::string_view text, std::vector<InputEvent>& out);

  Options options_;
  PrefixKeyLayer prefix_;
  std::string buffer_;             // bytes of an unfinished sequence
  uint64_t unfinished_since_ = 0;  // when buffer_'s first byte arrived
  uint64_t last_input_ = 0;
  bool in_paste_ = false;
  bool in_control_string_ = false;  // inside an OSC, DCS, APC, PM or SOS string
  bool paste_after_cr_ = false;     // a pasted CR LF is one Enter
  std::string paste_utf8_;          // a pasted character split between reads
  uint8_t mouse_buttons_ = 0;       // bit 0 left, 1 right, 2 middle
  int mouse_column_ = -1;
  int mouse_row_ = -1;
};

}  // namespace pc::terminal
