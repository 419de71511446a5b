/*
 * Turns two of the reader's exit statuses into text; the rest give none.
 */
#include "viewer/exit_message.h"

#include "viewer/reader.h"

namespace viewer {

std::string ReaderExitMessage(const pc::launcher::ProgramEnd& end, size_t file) {
  if (end.status == kExitInsufficientMemory)
    return "Insufficient memory for the reader (see --heap)";
  if (end.status != kExitCannotShow) return {};
  // `dos_arguments` takes the same index, so it must not be shorter than `arguments`.
  if (file >= end.arguments.size()) return "viewer: no file given";
  return end.arguments[file] + ": " +
         pc::launcher::FileProblem(end.host_file(end.dos_arguments[file]));
}

}  // namespace viewer
