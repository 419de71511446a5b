#pragma once
// The way out of the installer and the viewer on a file error they do not handle themselves:
// "Runtime error NNN at SSSS:OOOO." on standard output - the error number in three digits, the
// failing operation's place in the program as two groups of four hexadecimal digits - and the error
// number as the exit code. The numbers are DOS's (2 file not found, 3 path not found, 5 access
// denied, ...) and a few of the programs' own.

#include <cstdint>
#include <string>

#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"

namespace shared {

struct RuntimeError {
  uint16_t code = 0;
  pc::FarPtr location;  // one fixed place per failing operation, so that a report tells which
};

// "Runtime error 002 at 0002:0034." with its line end.
std::string RuntimeErrorReport(const RuntimeError& error);

// Writes the report to standard output and ends the program with the error number.
[[noreturn]] void EndWithRuntimeError(pc::dos::ProcessContext& context, const RuntimeError& error);

}  // namespace shared
