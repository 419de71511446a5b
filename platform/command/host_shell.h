#pragma once
// The user's own shell ($SHELL, else /bin/sh), or one command line through it, in a
// pseudo-terminal that starts in the host folder of the current DOS drive and directory, painted
// into video memory while keys are read the DOS way. Its exit status is the result (128 + n when
// a signal ended it; 1 when no pseudo-terminal could be had).

#include <optional>
#include <string>
#include <vector>

#include "platform/command/idle_hook.h"
#include "platform/command/key_shift_hook.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"

namespace pc::command {

int RunHostShell(dos::ProcessContext& context, const std::vector<dos::DriveMapping>& drives,
                 IdleHook& idle, KeyShiftHook& keys, const std::optional<std::string>& command);

}  // namespace pc::command
