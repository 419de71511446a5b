#pragma once
// The other end of ParentPcServer, in a PC started inside another PC's hosted shell: the BIOS
// passes it the keyboard-service functions it does not know, and it asks the parent PC and waits
// a short while for the answer. Without an answer (no parent listening, a parent busy with a
// program that does not wait for keys, a malformed reply) the registers stay as the caller set
// them, as if there were no parent.

#include <functional>
#include <string>

#include "platform/machine/registers.h"

namespace pc::command {

inline constexpr int kParentAnswerTimeoutMs = 500;

// The function for BiosConfig::other_keyboard_functions. The socket is used only when it lies in
// a folder of this user's that nobody else may enter, as the parent makes it.
std::function<void(Registers&)> ParentPcKeyboard(std::string socket_path,
                                                 int timeout_ms = kParentAnswerTimeoutMs);

// Asks once; false when no answer came (regs unchanged then).
bool AskParentPc(const std::string& socket_path, Registers& regs, int timeout_ms);

}  // namespace pc::command
