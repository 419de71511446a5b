/*
 * Writes the report before ending the program, since nothing after Terminate runs.
 */
#include "viewer/runtime_error.h"

#include <cstdio>
#include <string>

#include "platform/dos/dos_calls.h"

namespace viewer {

void RuntimeError(pc::dos::ProcessContext& context, uint16_t error, CodePlace place) {
  // The longest report is 33 characters, as the remainder keeps the number to three digits.
  char report[48];
  std::snprintf(report, sizeof report, "Runtime error %03u at %04X:%04X.\r\n", error % 1000u, place.segment,
                place.offset);
  pc::dos::ConsoleWrite(context, report);
  pc::dos::Terminate(context, static_cast<uint8_t>(error));
}

}  // namespace viewer
