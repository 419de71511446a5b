#pragma once
// The mouse for programs: the driver (int 33h) reset, the pointer shown and hidden, the software
// text pointer's masks, and an event handler installed through int 33h function 0Ch that records
// button events in an 8-entry queue. While the left button is held, the timer tick (int 1Ch)
// repeats a held event after a first delay of six ticks, so a program can scroll for as long as
// the button stays down while a click is one step. Events
// carry key codes (below), so key tables bind them like keys.

#include <array>
#include <cstdint>
#include <optional>

#include "kit/key.h"
#include "platform/dos/program.h"
#include "platform/dos/vector_hook.h"
#include "platform/knowledge/screen_point.h"
#include "platform/machine/far_ptr.h"
#include "platform/machine/registers.h"

namespace kit {

namespace mouse_code {
// Moved with the left button down, and each tick it stays down.
inline constexpr Key kLeftHeld{0xE700};
inline constexpr Key kLeftPressed{0xE800};
inline constexpr Key kRightPressed{0xE900};
inline constexpr Key kMiddlePressed{0xEA00};
inline constexpr Key kMiddleReleased{0xED00};
inline constexpr Key kRightReleased{0xEE00};
inline constexpr Key kLeftReleased{0xEF00};
}  // namespace mouse_code

// True for the codes above.
bool IsMouseCode(Key key);

// What the mouse did, as the Key a key table binds, and the pointer's text cell at the time.
struct MouseEvent {
  Key key;               // one of mouse_code
  pc::Point cell{1, 1};  // 1-based
};

class Mouse {
 public:
  static constexpr size_t kQueueSize = 8;

  // Resets the driver (int 33h 00h: the pointer is hidden). Without a driver the mouse is absent
  // and every call does nothing.
  explicit Mouse(pc::dos::ProcessContext& context);
  // Removes the handlers.
  ~Mouse();
  Mouse(const Mouse&) = delete;
  Mouse& operator=(const Mouse&) = delete;

  bool present() const { return present_; }

  // Resets the driver again, after another program may have used it (the pointer hidden).
  void Reset();

  // The event handler (int 33h 0Ch) and the held-button repeat on the timer tick. Their code
  // lives in a small memory block of the kit's own, taken at the first InstallHandler and kept
  // until the Mouse goes, so that a program started between RemoveHandler and InstallHandler (a
  // resident one) never has a block of ours allocated above its own; without room for it
  // nothing is installed.
  void InstallHandler();
  void RemoveHandler();
  bool handler_installed() const { return installed_; }

  void Show();
  void Hide();
  bool shown() const { return shown_; }
  // The cell under the pointer becomes (cell AND screen mask) XOR cursor mask; the character is
  // the low byte of each mask, the attribute the high byte.
  void SetTextPointer(uint16_t screen_mask, uint16_t cursor_mask);

  std::optional<MouseEvent> TakeEvent();
  bool HasEvent() const { return count_ > 0; }
  void ClearEvents() { count_ = 0; }

 private:
  void OnEvent(const pc::Registers& regs);
  void OnTick(pc::Registers& regs);
  void Queue(Key key);

  pc::dos::ProcessContext& context_;
  bool present_ = false;
  bool shown_ = false;
  bool installed_ = false;
  uint16_t code_block_ = 0;
  std::optional<pc::dos::VectorHook> tick_hook_;
  std::array<MouseEvent, kQueueSize> queue_{};
  size_t head_ = 0;
  size_t count_ = 0;
  uint16_t buttons_ = 0;
  static constexpr int kFirstRepeatTicks = 6;  // about a third of a second
  int ticks_held_ = 0;                         // ticks since the left button went down
  pc::Point cell_{1, 1};                       // the pointer's, at the driver's last report
};

// Hides the pointer for a piece of drawing and puts it back as it was.
class PointerHidden {
 public:
  explicit PointerHidden(Mouse* mouse) : mouse_(mouse), was_shown_(mouse && mouse->shown()) {
    if (was_shown_) mouse_->Hide();
  }
  ~PointerHidden() {
    if (was_shown_) mouse_->Show();
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  Mouse* mouse_;
  bool was_shown_;
};

}  // namespace kit
