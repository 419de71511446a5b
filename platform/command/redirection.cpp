/*
 * Swaps the interpreter's standard handles for files while a Redirection object lives. Apply opens
 * each file and hands it to Point, which keeps a duplicate of the old handle before replacing it;
 * the destructor puts back whatever was saved. An Apply that fails halfway is undone the same way,
 * so the object must outlive the command.
 */
#include "platform/command/redirection.h"

#include "platform/command/internal_commands.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

// Does nothing for a handle that was never replaced. The duplicate is closed only after the
// standard handle refers to the old file again.
void PutBack(dos::ProcessContext& context, uint16_t standard, std::optional<uint16_t>& saved) {
  if (!saved) return;
  dos::ForceDuplicate(context, *saved, standard);
  dos::Close(context, *saved);
  saved.reset();
}

}  // namespace

Redirection::~Redirection() {
  PutBack(session_.context, dos::kStdin, saved_input_);
  PutBack(session_.context, dos::kStdout, saved_output_);
}

// Takes over the file handle: it is closed on both paths, because after the switch the standard
// handle keeps the file open by itself.
bool Redirection::Point(uint16_t standard, std::optional<uint16_t> file,
                        std::optional<uint16_t>& saved) {
  dos::ProcessContext& context = session_.context;
  dos::Result<uint16_t> copy = dos::Duplicate(context, standard);
  if (!copy.ok()) {
    dos::Close(context, *file);
    SayLine(session_, "Too many open files");
    return false;
  }
  saved = copy.value;
  dos::ForceDuplicate(context, *file, standard);
  dos::Close(context, *file);
  return true;
}

bool Redirection::Apply(const Redirections& redirections) {
  dos::ProcessContext& context = session_.context;
  if (redirections.input) {
    dos::Result<uint16_t> file = dos::Open(context, *redirections.input);
    if (!file.ok()) {
      SayLine(session_, message::kFileNotFound);
      return false;
    }
    if (!Point(dos::kStdin, file.value, saved_input_)) return false;
  }
  if (redirections.output) {
    // Starting as an error sends a plain > straight to Create; >> gets there only when Open did
    // not succeed.
    dos::Result<uint16_t> file{0, dos::error::kFileNotFound};
    if (redirections.append) {
      file = dos::Open(context, *redirections.output, dos::open_mode::kWrite);
      if (file.ok()) dos::Seek(context, file.value, 0, dos::SeekFrom::kEnd);
    }
    if (!file.ok()) file = dos::Create(context, *redirections.output);
    if (!file.ok()) {
      SayLine(session_, "File creation error");
      return false;
    }
    // Output is switched last, so the messages above still reach the standard output that was
    // there before.
    if (!Point(dos::kStdout, file.value, saved_output_)) return false;
  }
  return true;
}

}  // namespace pc::command
