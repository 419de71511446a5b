#pragma once
// The display adapter's registers: the CRT controller (cursor shape, cursor location, start
// address), the mode control register (blink, graphics) and the status port whose retrace bits
// change between reads. The BIOS programs these; the display shows what they say.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/knowledge/video_memory.h"
#include "platform/machine/display.h"
#include "platform/machine/memory.h"

namespace pc {

class VideoAdapter {
 public:
  explicit VideoAdapter(bool monochrome) : monochrome_(monochrome) {}

  bool monochrome() const { return monochrome_; }
  uint16_t crtc_port() const { return monochrome_ ? 0x3B4 : 0x3D4; }
  uint16_t mode_port() const { return monochrome_ ? 0x3B8 : 0x3D8; }
  uint16_t status_port() const { return monochrome_ ? 0x3BA : 0x3DA; }
  uint16_t video_segment() const { return video::TextSegment(monochrome_); }

  bool HandlesPort(uint16_t port) const;
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);

  // What the monitor shows now.
  DisplayView View(const Memory& memory) const;
  // Whether what the monitor shows (the visible page's bytes, the registers that say how they
  // show) changed since the last call; true the first time. Cheaper than building a view.
  bool TakeChange(const Memory& memory);

  // Mode control register bits.
  static constexpr uint8_t kModeGraphics = 0x02;
  static constexpr uint8_t kModeVideoEnable = 0x08;
  static constexpr uint8_t kModeBlink = 0x20;

 private:
  uint16_t CrtcWord(int high_index) const {
    return static_cast<uint16_t>((crtc_[high_index] << 8) | crtc_[high_index + 1]);
  }

  bool monochrome_;
  uint8_t crtc_index_ = 0;
  uint8_t crtc_[18] = {};
  uint8_t mode_control_ = kModeVideoEnable | kModeBlink;
  uint32_t status_reads_ = 0;
  // What TakeChange saw last.
  static constexpr size_t kPageBytes = DisplayView::kColumns * DisplayView::kRows * 2;
  bool have_shown_ = false;
  std::array<uint8_t, kPageBytes> shown_{};
  uint8_t shown_registers_[sizeof crtc_] = {};
  uint8_t shown_mode_ = 0;
};

}  // namespace pc
