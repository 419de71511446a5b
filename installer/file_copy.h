#pragma once
// Copying files through the installer's one copy buffer, a block of the PC's memory.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "installer/buffer_io.h"
#include "installer/error_sites.h"
#include "platform/dos/program.h"

namespace installer {

// The copy buffer: the largest free block, at most this size.
inline constexpr uint32_t kCopyBufferLimit = 65520;

// Told the bytes copied so far after each buffer-full written.
using CopyProgress = std::function<void(uint64_t copied)>;

// Copies one file: opens the source for reading, deletes an old destination, then reads a
// buffer-full and writes it, into the destination's name with the extension $$$, until the source
// ends; only the whole copy is renamed to the destination. A destination that takes fewer bytes
// than it was given (a full disk) is error kDiskFull. Both files are closed on every way out, and
// a copy that failed is deleted: no file under the destination's name is ever short. A copy cut
// off by the PC's end (a hang-up) is left under the $$$ name, which the next copy reuses.
std::optional<RuntimeError> CopyFile(pc::dos::ProcessContext& context, const std::string& source,
                                     const std::string& destination, const MemoryBlock& buffer,
                                     const CopyProgress& progress = {});

}  // namespace installer
