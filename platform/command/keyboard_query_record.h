#pragma once
// The one message that passes between a PC and a PC started inside its hosted shell: a
// keyboard-service call, as a fixed-size record of the register fields. The same record carries
// the question (the registers the caller set) and the answer (the registers as the parent's int 16h
// chain left them). Anything that is not exactly one record with the right tag is refused.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/machine/registers.h"

namespace pc::command {

// Names the socket of the parent PC in the environment of the hosted shell's programs.
inline constexpr char kParentPcVariable[] = "LUMENARY_PARENT_PC";

inline constexpr size_t kKeyboardQuerySize = 24;  // a 4-byte tag and ten 16-bit registers
using KeyboardQueryRecord = std::array<uint8_t, kKeyboardQuerySize>;

// AX, BX, CX, DX, SI, DI, BP, DS, ES and the flags; SS:SP stay with the caller.
KeyboardQueryRecord EncodeKeyboardQuery(const Registers& regs);
std::optional<Registers> DecodeKeyboardQuery(std::span<const uint8_t> bytes);

// Copies what a record carries into the caller's registers, leaving SS:SP alone.
void TakeAnswer(const Registers& answer, Registers& regs);

}  // namespace pc::command
