#pragma once
// What the resident kernel keeps between interrupts: the vectors it chains to, where DOS keeps its
// busy bytes, the interrupted program's state while the notepad is up, and the status bits that
// are the only coordination between the hooks.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/machine/far_ptr.h"

namespace quickjot {

namespace status {
inline constexpr uint16_t kDos3 = 0x0001;
inline constexpr uint16_t kPopupRequested = 0x0002;
inline constexpr uint16_t kInTimer = 0x0004;
inline constexpr uint16_t kInKeyboard = 0x0008;
inline constexpr uint16_t kInDisk = 0x0010;
inline constexpr uint16_t kInDosCall = 0x0040;
inline constexpr uint16_t kInIdle = 0x0080;
inline constexpr uint16_t kPoppedUp = 0x0100;
}  // namespace status

inline constexpr int kMathVectorCount = 11;  // 34h-3Eh, the floating-point emulator's
inline constexpr uint8_t kFirstMathVector = 0x34;
inline constexpr uint8_t kRetryTicks = 8;
inline constexpr uint16_t kDosStackSave = 128;

struct ResidentState {
  pc::FarPtr oldTimer, oldKeyboard, oldDisk, oldKeyService, oldDos, oldIdle;
  pc::FarPtr inDosFlag;
  pc::FarPtr critErrFlag;
  uint16_t dosStackTop = 0;
  pc::FarPtr ownStack, callerStack;
  uint16_t ownPsp = 0, callerPsp = 0;
  pc::FarPtr ownDta, callerDta;
  uint8_t savedBreakState = 0;
  pc::FarPtr savedCtrlBreak, savedCtrlC, savedCritErr;
  std::array<uint16_t, 8> savedExtError{};
  std::array<pc::FarPtr, kMathVectorCount> ownMathVectors{}, callerMathVectors{};
  std::array<pc::FarPtr, 256> vectorSnapshot{};
  uint16_t status = 0;
  uint8_t retryCount = 0;
  uint16_t keepParagraphs = 0;
  std::function<void()> popupRoutine;

  uint8_t shiftMask = 0;
  uint8_t scanCode = 0;
  uint16_t checkCode = 0;
  uint16_t answer = 0;

  bool Has(uint16_t bits) const { return (status & bits) != 0; }
  void Set(uint16_t bits) { status = static_cast<uint16_t>(status | bits); }
  void Clear(uint16_t bits) { status = static_cast<uint16_t>(status & ~bits); }
};

}  // namespace quickjot
