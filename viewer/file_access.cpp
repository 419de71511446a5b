#include "viewer/file_access.h"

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
  return {std::unique_ptr<DosArticleFile>(new DosArticleFile(context, opened.value, end.value)), 0};
}

DosArticleFile::~DosArticleFile() { Close(); }

uint16_t DosArticleFile::Close() {
  if (!open_) return 0;
  open_ = false;
  return dos::Close(context_, handle_).error;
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
  auto read = dos::Read(context_, handle_, into);
  position_ = read.ok() ? position_ + static_cast<FilePos>(read.value) : -1;
  return read;
}

}  // namespace viewer
