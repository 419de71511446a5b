#include "viewer/file_access.h"

#include <algorithm>

#include "platform/machine/machine.h"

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
  auto end = SeekTo(context, opened.value, 0, dos::SeekFrom::kEnd);
  if (!end.ok()) {
    dos::Close(context, opened.value);
    return {nullptr, end.error};
  }
  std::unique_ptr<DosArticleFile> file(new DosArticleFile(context, opened.value, end.value));
  if (auto block = dos::Allocate(context, kReadBlockBytes / 16); block.ok()) file->read_block_ = block.value;
  return {std::move(file), 0};
}

DosArticleFile::~DosArticleFile() { Close(); }

uint16_t DosArticleFile::Close() {
  if (!open_) return 0;
  open_ = false;
  if (read_block_) dos::Free(context_, *read_block_);
  read_block_.reset();
  return dos::Close(context_, handle_).error;
}

dos::Result<size_t> DosArticleFile::ReadThroughBlock(std::span<uint8_t> into) {
  size_t done = 0;
  while (done < into.size()) {
    auto piece = static_cast<uint16_t>(std::min<size_t>(into.size() - done, kReadBlockBytes));
    pc::Registers regs;
    regs.set_ah(0x3F);
    regs.bx = handle_;
    regs.cx = piece;
    regs.ds = *read_block_;
    regs.dx = 0;
    dos::Call(context_, regs);
    if (regs.carry()) return {done, regs.ax};
    context_.machine.memory().ReadBlock(pc::FarPtr{*read_block_, 0}, into.data() + done, regs.ax);
    done += regs.ax;
    if (regs.ax < piece) break;
  }
  return {done, 0};
}

dos::Result<size_t> DosArticleFile::ReadAt(FilePos position, std::span<uint8_t> into) {
  if (!open_) return {0, dos::error::kInvalidHandle};
  if (position != position_) {
    auto moved = SeekTo(context_, handle_, position, dos::SeekFrom::kStart);
    if (!moved.ok()) {
      position_ = -1;
      return {0, moved.error};
    }
    position_ = moved.value;
  }
  auto read = read_block_ && into.size() > pc::dos::ProcessContext::kTransferBufferSize ? ReadThroughBlock(into)
                                                                                       : dos::Read(context_, handle_, into);
  position_ = read.ok() ? position_ + static_cast<FilePos>(read.value) : -1;
  return read;
}

}  // namespace viewer
