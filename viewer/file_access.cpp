/*
 * Reads a host file through DOS calls of the emulated PC, at positions the caller names. The
 * DOS-backed class keeps one handle, the file pointer's last known place and, if DOS had the
 * memory, a block for large reads. Its reads first bring the pointer to the wanted place and then
 * record where it ended. The base class builds streaming and scattered reads on ReadAt, and the
 * DOS class falls back to those when it has no block.
 */
#include "viewer/file_access.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine/program_machine.h"

namespace viewer {

namespace dos = pc::dos;

namespace {

// The one place that moves DOS's file pointer: the PC's 64-bit seek, so that every byte of a
// host file of any size can be reached.
dos::Result<FilePos> SeekTo(dos::ProcessContext& context, uint16_t handle, FilePos position,
                            dos::SeekFrom from) {
  auto moved = dos::LongSeek(context, handle, position, from);
  return {static_cast<FilePos>(moved.value.position), moved.error};
}

}  // namespace

dos::Result<std::unique_ptr<DosArticleFile>> DosArticleFile::Open(dos::ProcessContext& context,
                                                                  std::string_view name) {
  auto opened = dos::Open(context, name, dos::open_mode::kRead);
  if (!opened.ok()) return {nullptr, opened.error};
  // Seeking to the end yields the file's size, which the constructor receives.
  auto end = SeekTo(context, opened.value, 0, dos::SeekFrom::kEnd);
  if (!end.ok()) {
    dos::Close(context, opened.value);
    return {nullptr, end.error};
  }
  // From here the object owns the handle, and its destructor closes it.
  std::unique_ptr<DosArticleFile> file(new DosArticleFile(context, opened.value, end.value));
  // DOS allocates in paragraphs of 16 bytes, hence the division. A refusal is not an error:
  // `read_block_` stays empty and reads take the other paths.
  if (auto block = dos::Allocate(context, kReadBlockBytes / 16); block.ok())
    file->read_block_ = block.value;
  return {std::move(file), 0};
}

DosArticleFile::~DosArticleFile() { Close(); }

uint16_t DosArticleFile::Close() {
  if (!open_) return 0;
  // Cleared first, so the destructor's call after an explicit Close does nothing and returns 0.
  open_ = false;
  if (read_block_) dos::Free(context_, *read_block_);
  read_block_.reset();
  return dos::Close(context_, handle_).error;
}

// Repeats DOS function 3Fh until `count` bytes are read, the file ends or DOS fails. After each
// round `take` gets the block, the offset within the whole read and the bytes read; it must use
// them at once, since the next round overwrites the block.
dos::Result<size_t> DosArticleFile::ReadThroughBlock(
    size_t count, const std::function<void(pc::FarPtr, size_t, size_t)>& take) {
  size_t done = 0;
  while (done < count) {
    auto piece = static_cast<uint16_t>(std::min<size_t>(count - done, kReadBlockBytes));
    pc::Registers regs;
    regs.set_ah(0x3F);
    regs.bx = handle_;
    regs.cx = piece;
    regs.ds = *read_block_;
    regs.dx = 0;
    dos::Call(context_, regs);
    // With carry set, AX is the error code, not a byte count.
    if (regs.carry()) return {done, regs.ax};
    take(pc::FarPtr{*read_block_, 0}, done, regs.ax);
    done += regs.ax;
    // Fewer bytes than asked for means the end of the file.
    if (regs.ax < piece) break;
  }
  return {done, 0};
}

// Skips the seek when the pointer is already there, as in reads that follow one another. A
// `position_` of -1 means the place is unknown, which makes the next call seek.
bool DosArticleFile::MoveTo(FilePos position, uint16_t& error) {
  if (position == position_) return true;
  auto moved = SeekTo(context_, handle_, position, dos::SeekFrom::kStart);
  if (!moved.ok()) {
    position_ = -1;
    error = moved.error;
    return false;
  }
  position_ = moved.value;
  return true;
}

dos::Result<size_t> DosArticleFile::ReadAt(FilePos position, std::span<uint8_t> into) {
  if (!open_) return {0, dos::error::kInvalidHandle};
  uint16_t error = 0;
  if (!MoveTo(position, error)) return {0, error};
  pc::Memory& memory = context_.machine.memory();
  auto read = read_block_ && into.size() > dos::ProcessContext::kTransferBufferSize
                  ? ReadThroughBlock(into.size(),
                                     [&](pc::FarPtr from, size_t offset, size_t bytes) {
                                       memory.ReadBlock(from, into.data() + offset, bytes);
                                     })
                  : dos::Read(context_, handle_, into);
  // After a failed read the pointer's place is not relied on.
  position_ = read.ok() ? position_ + static_cast<FilePos>(read.value) : -1;
  return read;
}

dos::Result<size_t> DosArticleFile::ReadPieces(FilePos position, std::span<uint8_t* const> buffers,
                                               size_t piece_size) {
  if (!read_block_ || buffers.size() < 2)
    return ArticleFile::ReadPieces(position, buffers, piece_size);
  if (!open_) return {0, dos::error::kInvalidHandle};
  uint16_t error = 0;
  if (!MoveTo(position, error)) return {0, error};
  pc::Memory& memory = context_.machine.memory();
  auto read = ReadThroughBlock(
      buffers.size() * piece_size, [&](pc::FarPtr from, size_t offset, size_t bytes) {
        // The block's bytes go straight to the pieces they belong to.
        for (size_t at = 0; at < bytes;) {
          // With pieces of 4096 bytes, offset 6000 falls in piece 1 at 1904, so at most 2192 bytes
          // go there before piece 2 begins.
          size_t piece = (offset + at) / piece_size, within = (offset + at) % piece_size;
          size_t take = std::min(bytes - at, piece_size - within);
          memory.ReadBlock(from + static_cast<uint16_t>(at), buffers[piece] + within, take);
          at += take;
        }
      });
  position_ = read.ok() ? position_ + static_cast<FilePos>(read.value) : -1;
  return read;
}

dos::Result<std::span<const uint8_t>> DosArticleFile::ReadPiece(FilePos position, size_t count) {
  if (!read_block_) return ArticleFile::ReadPiece(position, count);
  if (!open_) return {{}, dos::error::kInvalidHandle};
  uint16_t error = 0;
  if (!MoveTo(position, error)) return {{}, error};
  // Nothing is copied out: the bytes stay in the block, so the count must fit in one round.
  auto read = ReadThroughBlock(std::min(count, kStreamBytes), [](pc::FarPtr, size_t, size_t) {});
  if (!read.ok()) {
    position_ = -1;
    return {{}, read.error};
  }
  position_ += static_cast<FilePos>(read.value);
  // The span looks into the PC's own memory and holds only until the block is next read into.
  return {context_.machine.memory().Bytes(pc::FarPtr{*read_block_, 0}.Linear(), read.value), 0};
}

dos::Result<std::span<const uint8_t>> ArticleFile::ReadPiece(FilePos position, size_t count) {
  if (stream_buffer_.empty()) stream_buffer_.resize(kStreamBytes);
  auto read = ReadAt(position, std::span(stream_buffer_.data(), std::min(count, kStreamBytes)));
  if (!read.ok()) return {{}, read.error};
  return {std::span<const uint8_t>(stream_buffer_.data(), read.value), 0};
}

// The count returned includes the piece at which `take` answered false; after an error it covers
// the pieces handed over before it.
dos::Result<FilePos> ArticleFile::Stream(FilePos position, const StreamTaker& take) {
  FilePos handed = 0;
  while (position + handed < size()) {
    // `take` may have read elsewhere meanwhile (through the cache): each piece is read from where
    // it starts.
    auto read = ReadPiece(position + handed, kStreamBytes);
    if (!read.ok()) return {handed, read.error};
    if (read.value.empty()) break;
    handed += static_cast<FilePos>(read.value.size());
    if (!take(read.value)) break;
  }
  return {handed, 0};
}

dos::Result<size_t> ArticleFile::ReadPieces(FilePos position, std::span<uint8_t* const> buffers,
                                            size_t piece_size) {
  std::vector<uint8_t> staging(buffers.size() * piece_size);
  auto read = ReadAt(position, staging);
  if (!read.ok()) return read;
  // A short read fills only the first buffers: 5000 bytes in pieces of 4096 put 4096 in the first
  // and 904 in the second, and later ones stay untouched.
  for (size_t i = 0; i * piece_size < read.value; ++i) {
    std::memcpy(buffers[i], staging.data() + i * piece_size,
                std::min(piece_size, read.value - i * piece_size));
  }
  return read;
}

}  // namespace viewer
