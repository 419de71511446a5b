/*
 * Loads the catalogue by following two stored positions through the shell's program file: the
 * trailer leads to the header, the header to the data. Each piece is read through DOS into a
 * memory block and copied out to a vector, and the blocks are freed before ReadData returns.
 * Errors travel back as values with the place they arose, and parsing starts only after the file
 * is closed.
 */
#include "installer/catalogue_file.h"

#include <vector>

#include "installer/buffer_io.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/program_machine.h"

namespace installer {

namespace {
using pc::dos::SeekFrom;

// Reads exactly `count` bytes at `position` into the block; a shorter read is error 100.
std::optional<RuntimeError> ReadAt(pc::dos::ProcessContext& context, uint16_t handle,
                                   uint32_t position, const MemoryBlock& block, uint16_t count) {
  auto seek = pc::dos::Seek(context, handle, static_cast<int32_t>(position), SeekFrom::kStart);
  if (!seek.ok()) return RuntimeError{seek.error, site::kSeekCatalogue};
  auto read = ReadIntoBuffer(context, handle, block.start(), count);
  if (!read.ok()) return RuntimeError{read.error, site::kReadCatalogue};
  // DOS reports a read cut off by the end of the file as a success, so only the count reveals it.
  if (read.value != count) return RuntimeError{kShortRead, site::kReadCatalogue};
  return std::nullopt;
}

uint32_t Dword(const std::vector<uint8_t>& bytes, size_t at) {
  // The lowest byte comes first: 10 02 00 00 in hex gives 0x210. The top byte is widened to
  // unsigned because shifting it as an int could reach the sign bit.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

std::vector<uint8_t> BlockBytes(pc::dos::ProcessContext& context, const MemoryBlock& block,
                                size_t count) {
  std::vector<uint8_t> bytes(count);
  context.machine.memory().ReadBlock(block.start(), bytes.data(), count);
  return bytes;
}

// The data stretch of the open file, read into a block of its own.
Outcome<std::vector<uint8_t>> ReadData(pc::dos::ProcessContext& context, uint16_t handle) {
  constexpr uint16_t kTrailer = 4, kHeader = 20;
  auto end = pc::dos::Seek(context, handle, 0, SeekFrom::kEnd);
  if (!end.ok()) return RuntimeError{end.error, site::kSeekCatalogue};
  const uint32_t file_size = end.value;
  if (file_size < kTrailer) return RuntimeError{kShortRead, site::kReadCatalogue};

  auto small = AllocateBytes(context, kHeader);
  if (!small) return RuntimeError{kOutOfMemory, site::kCatalogueMemory};
  uint32_t data_position = 0;
  // Errors are held in `failed` rather than returned at once, so that the small block is freed
  // either way.
  std::optional<RuntimeError> failed =
      ReadAt(context, handle, file_size - kTrailer, *small, kTrailer);
  if (!failed) {
    uint32_t header_position = Dword(BlockBytes(context, *small, kTrailer), 0);
    failed = ReadAt(context, handle, header_position, *small, kHeader);
    if (!failed) data_position = Dword(BlockBytes(context, *small, kHeader), 16);
  }
  FreeBlock(context, *small);
  if (failed) return *failed;
  // Data said to start past the end of the file cannot be read whole.
  if (data_position > file_size) return RuntimeError{kShortRead, site::kReadCatalogue};

  // The cap keeps the length within one read's 16-bit count: 70000 remaining bytes are cut to
  // 65520. A position exactly at the end gives length 0, which ParseCatalogue rejects because its
  // first count already overruns.
  const uint32_t length = std::min(file_size - data_position, kMaxCatalogueData);
  auto block = AllocateBytes(context, length);
  if (!block) return RuntimeError{kOutOfMemory, site::kCatalogueMemory};
  failed = ReadAt(context, handle, data_position, *block, static_cast<uint16_t>(length));
  std::vector<uint8_t> data;
  if (!failed) data = BlockBytes(context, *block, length);
  FreeBlock(context, *block);
  if (failed) return *failed;
  return data;
}
}  // namespace

Outcome<Catalogue> LoadCatalogue(pc::dos::ProcessContext& context) {
  // Read access: the issue disk's MENU.EXE may well be marked read-only.
  auto opened = pc::dos::Open(context, kShellFileName, pc::dos::open_mode::kRead);
  if (!opened.ok()) return RuntimeError{opened.error, site::kOpenCatalogue};
  Outcome<std::vector<uint8_t>> data = ReadData(context, opened.value);
  // The file is closed whether or not the read worked; a read error then takes precedence over a
  // close error.
  auto closed = pc::dos::Close(context, opened.value);
  if (auto* error = std::get_if<RuntimeError>(&data)) return *error;
  if (!closed.ok()) return RuntimeError{closed.error, site::kCloseCatalogue};

  std::optional<Catalogue> catalogue = ParseCatalogue(std::get<std::vector<uint8_t>>(data));
  if (!catalogue) return RuntimeError{kShortRead, site::kParseCatalogue};
  return std::move(*catalogue);
}

}  // namespace installer
