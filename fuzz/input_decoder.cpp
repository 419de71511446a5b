// The terminal front end's input decoder over any bytes from the terminal, in pieces at varying
// times: mouse reports stay on the screen, and once the input is settled no key is left held down
// in the PC. The first byte sets the piece size (low four bits + 1), whether there is a prefix
// key (bit 4) and the time between pieces (bits 5-7, in 10 ms).

#include <cstdlib>
#include <set>

#include "fuzz/pc_fuzzing.h"
#include "platform/frontend/terminal/input_decoder.h"
#include "platform/frontend/terminal/us_keyboard.h"

namespace {
// Make and break codes in order; E0h before a code makes it another key.
class HeldKeys {
 public:
  void Take(const std::vector<pc::InputEvent>& events) {
    for (const pc::InputEvent& event : events) {
      if (event.kind == pc::InputEvent::Kind::kMouse) {
        const pc::Point cell = event.cell;
        if (cell.column < 0 || cell.column >= 80 || cell.row < 0 || cell.row >= 25) std::abort();
        continue;
      }
      if (event.kind != pc::InputEvent::Kind::kScanCode) continue;
      const uint8_t code = event.scan_code;
      if (code == 0xE0 || code == 0xE1) {
        prefix_ = code;
        continue;
      }
      const int key = (prefix_ == 0xE0 ? 0x100 : 0) | (code & 0x7F);
      prefix_ = 0;
      if (code & 0x80) {
        held_.erase(key);
      } else {
        held_.insert(key);
      }
    }
  }
  bool AnyHeld() const { return !held_.empty(); }

 private:
  std::set<int> held_;
  uint8_t prefix_ = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + (data[0] & 0x0F);
  const uint64_t step = 10'000ull * (data[0] >> 5);
  pc::terminal::InputDecoder::Options options;
  if (data[0] & 0x10) options.prefix = pc::terminal::KeyForControlByte(0x1D);  // Ctrl-]
  pc::terminal::InputDecoder decoder(options);

  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  std::vector<pc::InputEvent> events;
  HeldKeys keys;
  uint64_t now = 1'000'000;
  for (size_t at = 0; at < bytes.size(); at += piece, now += step) {
    decoder.Feed(bytes.substr(at, piece), now, events);
    if (std::optional<uint64_t> deadline = decoder.Deadline(); deadline && *deadline <= now)
      decoder.Tick(now, events);
    keys.Take(events);
    events.clear();
    decoder.TakeDiskRequest();
  }
  decoder.Tick(now + 10'000'000, events);
  keys.Take(events);
  if (keys.AnyHeld()) std::abort();
  return 0;
}
