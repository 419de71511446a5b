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

// Copies one file: opens the source for reading, creates (or empties) the destination, then reads
// a buffer-full and writes it until the source ends or the destination takes fewer bytes than it
// was given (a full disk: the file stays short, which is not an error). Both files are closed on
// every way out, a failure included; a failure is the run-time error the installer ends with.
std::optional<RuntimeError> CopyFile(pc::dos::ProcessContext& context, const std::string& source,
                                     const std::string& destination, const MemoryBlock& buffer,
                                     const CopyProgress& progress = {});

}  // namespace installer
