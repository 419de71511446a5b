#include "installer/file_copy.h"

#include "platform/dos/dos_calls.h"

namespace installer {

namespace {
// The loop itself, with both files open. The chunk is what one DOS call moves (CX is 16 bits).
std::optional<RuntimeError> CopyContents(pc::dos::ProcessContext& context, uint16_t from, uint16_t to,
                                         const MemoryBlock& buffer, const CopyProgress& progress) {
  const uint16_t chunk = static_cast<uint16_t>(std::min<uint32_t>(buffer.bytes, 0xFFFF));
  uint64_t copied = 0;
  while (true) {
    auto read = ReadIntoBuffer(context, from, buffer.start(), chunk);
    if (!read.ok()) return RuntimeError{read.error, site::kReadSource};
    if (read.value == 0) return std::nullopt;
    auto written = WriteFromBuffer(context, to, buffer.start(), read.value);
    if (!written.ok()) return RuntimeError{written.error, site::kWriteDestination};
    copied += written.value;
    if (progress) progress(copied);
    if (written.value != read.value) return std::nullopt;
  }
}
}  // namespace

std::optional<RuntimeError> CopyFile(pc::dos::ProcessContext& context, const std::string& source,
                                     const std::string& destination, const MemoryBlock& buffer,
                                     const CopyProgress& progress) {
  // Read access only: a source marked read-only on the issue disk is still copied.
  auto from = pc::dos::Open(context, source, pc::dos::open_mode::kRead);
  if (!from.ok()) return RuntimeError{from.error, site::kOpenSource};
  auto to = pc::dos::Create(context, destination);
  if (!to.ok()) {
    pc::dos::Close(context, from.value);
    return RuntimeError{to.error, site::kCreateDestination};
  }
  std::optional<RuntimeError> failed = CopyContents(context, from.value, to.value, buffer, progress);
  auto closed_source = pc::dos::Close(context, from.value);
  auto closed_destination = pc::dos::Close(context, to.value);
  if (failed) return failed;
  if (!closed_source.ok()) return RuntimeError{closed_source.error, site::kCloseSource};
  if (!closed_destination.ok()) return RuntimeError{closed_destination.error, site::kCloseDestination};
  return std::nullopt;
}

}  // namespace installer
