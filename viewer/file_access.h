#pragma once
// The article file as the page cache sees it: bytes read at 64-bit positions. Everything above this
// interface counts positions in 64 bits, so files beyond 2 GiB (and beyond 4 GiB) read correctly;
// only the file behind it knows how DOS is asked.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/dos_calls.h"

namespace viewer {

using FilePos = int64_t;

class ArticleFile {
 public:
  virtual ~ArticleFile() = default;
  virtual FilePos size() const = 0;
  // Reads up to into.size() bytes from `position`; fewer at the end of the file. A failure gives
  // the DOS error code.
  virtual pc::dos::Result<size_t> ReadAt(FilePos position, std::span<uint8_t> into) = 0;
  // Reads consecutive pieces of `piece_size` bytes from `position` into the buffers, in one read;
  // the value is the number of bytes read in all.
  virtual pc::dos::Result<size_t> ReadPieces(FilePos position, std::span<uint8_t* const> buffers,
                                             size_t piece_size);

  // Reads on from `position` to the end in pieces of kStreamBytes (the last one shorter) and hands
  // each to `take` where it was read, with no copy; `take` returns false to stop. For one pass
  // over much of the file (counting lines, a search) without filling the page cache. The value
  // is the number of bytes handed over; a failed read ends it with the DOS error code.
  using StreamTaker = std::function<bool(std::span<const uint8_t>)>;
  pc::dos::Result<FilePos> Stream(FilePos position, const StreamTaker& take);
  // Up to kStreamBytes from `position` (fewer at the end), where they were read: valid until the
  // next read. For going back through a long stretch in large pieces.
  virtual pc::dos::Result<std::span<const uint8_t>> ReadPiece(FilePos position, size_t count);
  // Fifteen pages: what one DOS read through a block below 64 KiB takes.
  static constexpr size_t kStreamBytes = 15 * 4096;

 private:
  std::vector<uint8_t> stream_buffer_;  // the pieces of the plain ReadPiece, had once
};

// No file: nothing to read.
class EmptyArticleFile : public ArticleFile {
 public:
  FilePos size() const override { return 0; }
  pc::dos::Result<size_t> ReadAt(FilePos, std::span<uint8_t>) override { return {0, 0}; }
};

// A file opened through DOS for reading (3Dh, access 0), by the name as given, which DOS looks up
// without regard to case. The handle is closed when the object goes.
class DosArticleFile : public ArticleFile {
 public:
  static pc::dos::Result<std::unique_ptr<DosArticleFile>> Open(pc::dos::ProcessContext& context,
                                                               std::string_view name);
  ~DosArticleFile() override;

  FilePos size() const override { return size_; }
  pc::dos::Result<size_t> ReadAt(FilePos position, std::span<uint8_t> into) override;
  // Straight from the read block into each buffer.
  pc::dos::Result<size_t> ReadPieces(FilePos position, std::span<uint8_t* const> buffers,
                                     size_t piece_size) override;
  // The pieces are the read block's bytes in PC memory.
  pc::dos::Result<std::span<const uint8_t>> ReadPiece(FilePos position, size_t count) override;
  // Closes the handle now (and frees the read block); the DOS error code, 0 when it closed.
  uint16_t Close();
  // The most one read through the read block takes: fifteen pages.
  static constexpr uint16_t kReadBlockBytes = kStreamBytes;

 private:
  DosArticleFile(pc::dos::ProcessContext& context, uint16_t handle, FilePos size)
      : context_(context), handle_(handle), size_(size), position_(size) {}
  // Reads `count` bytes into the read block, then hands each piece of them to `take`.
  pc::dos::Result<size_t> ReadThroughBlock(
      size_t count, const std::function<void(pc::FarPtr, size_t offset, size_t bytes)>& take);
  bool MoveTo(FilePos position, uint16_t& error);

  pc::dos::ProcessContext& context_;
  uint16_t handle_;
  bool open_ = true;
  // A block of DOS memory that large reads go through, one DOS call for many pages; without it
  // reads go through the process's transfer buffer.
  std::optional<uint16_t> read_block_;
  FilePos size_;
  FilePos position_;  // where DOS's file pointer stands: sequential reads need no seek
};

}  // namespace viewer
