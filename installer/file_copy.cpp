#include "installer/file_copy.h"

#include "platform/dos/dos_calls.h"

namespace installer {

namespace {
// The loop itself, with both files open. The chunk is what one DOS call moves (CX is 16 bits).
std::optional<RuntimeError> CopyContents(pc::dos::ProcessContext& context, uint16_t from,
                                         uint16_t to, const MemoryBlock& buffer,
                                         const CopyProgress& progress) {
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
    if (written.value != read.value) return RuntimeError{kDiskFull, site::kWriteDestination};
  }
}

// The name a file is copied under until it is whole: the destination's, with the extension $$$.
std::string CopyingName(const std::string& destination) {
  const size_t name = destination.find_last_of("\\:");
  const size_t dot = destination.find('.', name == std::string::npos ? 0 : name + 1);
  return destination.substr(0, dot) + ".$$$";
}

// The old destination goes first, as creating it would have emptied it, so that its room counts.
std::optional<RuntimeError> RemoveOld(pc::dos::ProcessContext& context,
                                      const std::string& destination) {
  pc::dos::Status deleted = pc::dos::Delete(context, destination);
  if (deleted.ok() || deleted.error == pc::dos::error::kFileNotFound) return std::nullopt;
  return RuntimeError{deleted.error, site::kCreateDestination};
}
}  // namespace

std::optional<RuntimeError> CopyFile(pc::dos::ProcessContext& context, const std::string& source,
                                     const std::string& destination, const MemoryBlock& buffer,
                                     const CopyProgress& progress) {
  // Read access only: a source marked read-only on the issue disk is still copied.
  auto from = pc::dos::Open(context, source, pc::dos::open_mode::kRead);
  if (!from.ok()) return RuntimeError{from.error, site::kOpenSource};
  const std::string copying = CopyingName(destination);
  std::optional<RuntimeError> failed = RemoveOld(context, destination);
  pc::dos::Result<uint16_t> to;
  if (!failed) {
    to = pc::dos::Create(context, copying);
    if (!to.ok()) failed = RuntimeError{to.error, site::kCreateDestination};
  }
  if (failed) {
    pc::dos::Close(context, from.value);
    return failed;
  }
  failed = CopyContents(context, from.value, to.value, buffer, progress);
  auto closed_source = pc::dos::Close(context, from.value);
  auto closed_destination = pc::dos::Close(context, to.value);
  if (!failed && !closed_source.ok())
    failed = RuntimeError{closed_source.error, site::kCloseSource};
  if (!failed && !closed_destination.ok())
    failed = RuntimeError{closed_destination.error, site::kCloseDestination};
  if (!failed) {
    auto renamed = pc::dos::Rename(context, copying, destination);
    if (!renamed.ok()) failed = RuntimeError{renamed.error, site::kCloseDestination};
  }
  if (failed) pc::dos::Delete(context, copying);
  return failed;
}

}  // namespace installer
