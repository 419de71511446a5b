/*
 * Formats an error's code and far address as one line, writes it to the console, then ends the
 * process with the code.
 */
#include "shared/runtime_error.h"

#include <cstdio>

#include "platform/dos/dos_calls.h"

namespace shared {

std::string RuntimeErrorReport(const RuntimeError& error) {
  char text[48];
  // The remainder keeps the number to three digits: 1005 would print as 005.
  std::snprintf(text, sizeof text, "Runtime error %03u at %04X:%04X.\r\n", error.code % 1000u,
                unsigned{error.location.segment}, unsigned{error.location.offset});
  return text;
}

void EndWithRuntimeError(pc::dos::ProcessContext& context, const RuntimeError& error) {
  pc::dos::ConsoleWrite(context, RuntimeErrorReport(error));
  // An exit code is one byte, so 258 would end as 2.
  pc::dos::Terminate(context, static_cast<uint8_t>(error.code));
}

}  // namespace shared
