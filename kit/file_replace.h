#pragma once
// Rewriting a user's file so that it is never left short: the new contents go to a temporary file
// beside it and take its name only once they are written whole. Only DOS file services are used,
// so a resident program may call it while popped up (it takes no DOS memory).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_calls.h"

namespace kit {

// The stems of the temporary names in the target's directory: `stem`.$$$, or `stem`1.$$$ to
// `stem`99.$$$ while another program holds those. A name is taken only by creating a new file
// under it or by renaming onto it, which both fail when the name is in use, and only names taken
// are deleted, so two programs replacing files in one directory never touch each other's.
struct TemporaryStems {
  std::string_view fresh;  // the new contents until they are whole
  std::string_view old;    // the old file between the two renames
};

// A replacement being written: the temporary file, open in `handle`.
struct Replacement {
  std::string path;
  std::string temporary;
  uint16_t handle = 0;
  TemporaryStems stems;
};

// Creates the temporary file for a new version of `path` (which may not exist yet). A read-only
// file or a directory under the name is access denied (5): it could be renamed but not deleted.
pc::dos::Result<Replacement> BeginReplacement(pc::dos::ProcessContext& context,
                                              std::string_view path, TemporaryStems stems);
// Closes the temporary file and gives it the file's name, the old file going. On an error (of the
// close, where a full disk may show, or of a rename) the old file stays and the temporary goes.
pc::dos::Status FinishReplacement(pc::dos::ProcessContext& context, const Replacement& replacement);
// Closes and deletes the temporary file: the old file stays as it was.
void AbandonReplacement(pc::dos::ProcessContext& context, const Replacement& replacement);

// The three in one: true once `bytes` stand under `path` whole. On any failure (a full disk, a
// write error, a read-only file) the old file stays as it was and no temporary file is left.
bool ReplaceFile(pc::dos::ProcessContext& context, std::string_view path, std::string_view bytes,
                 TemporaryStems stems);

// Writes all of `bytes` to an open file and closes it: true when every byte went and the close
// went well too. The handle is closed either way.
bool WriteWholeAndClose(pc::dos::ProcessContext& context, uint16_t handle, std::string_view bytes);

}  // namespace kit
