#pragma once
// Rewriting a user's file so that it is never left short: the new contents go to a temporary file
// beside it and take its name only once they are written whole. Only DOS file services are used,
// so a resident program may call it while popped up (it takes no DOS memory).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/program.h"

namespace kit {

// The stems of the temporary names in the target's directory: `stem`.$$$, or `stem`1.$$$ to
// `stem`99.$$$ while another program holds those. A name is taken only by creating a new file
// under it or by renaming onto it, which both fail when the name is in use, and only names taken
// are deleted, so two programs replacing files in one directory never touch each other's.
struct TemporaryStems {
  std::string_view fresh;  // the new contents until they are whole
  std::string_view old;    // the old file between the two renames
};

// Puts `bytes` under `path` (which may not exist yet). True once the new file stands there whole.
// On any failure (a full disk, a write error, a read-only file or a directory under the name) the
// old file stays as it was and no temporary file is left.
bool ReplaceFile(pc::dos::ProcessContext& context, std::string_view path, std::string_view bytes,
                 TemporaryStems stems);

// Writes all of `bytes` to an open file and closes it: true when every byte went and the close,
// where a full disk may show, went well too. The handle is closed either way.
bool WriteWholeAndClose(pc::dos::ProcessContext& context, uint16_t handle, std::string_view bytes);

}  // namespace kit
