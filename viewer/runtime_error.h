#pragma once
// The report a file error that the program does not handle itself ends it with: "Runtime error ",
// the error number in three digits, " at ", the failing operation's place as two groups of four
// hexadecimal digits, "." and a line end on standard output; the exit code is the error number.

#include <cstdint>

#include "platform/dos/program.h"

namespace viewer {

// Where in the program the failing operation stands: one fixed place per operation.
struct CodePlace {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

[[noreturn]] void RuntimeError(pc::dos::ProcessContext& context, uint16_t error, CodePlace place);

}  // namespace viewer
