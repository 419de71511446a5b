#pragma once
// The PROMPT variable's $ codes: $P the current drive and directory, $G >, $L <, $B |, $Q =,
// $N the drive, $D the date, $T the time, $V the DOS version, $_ a new line, $E Esc, $H a
// backspace, $$ a dollar sign. An unknown code shows nothing.

#include <string>
#include <string_view>

#include "platform/dos/program.h"

namespace pc::command {

inline constexpr char kDefaultPrompt[] = "$P$G";

std::string PromptText(dos::ProcessContext& context, std::string_view prompt);

// The current drive and directory as $P shows it ("C:\LMN12"); "C:" alone when the directory
// cannot be known.
std::string CurrentPlace(dos::ProcessContext& context);

}  // namespace pc::command
