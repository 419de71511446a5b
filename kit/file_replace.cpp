// Replacing a file through a temporary one, by create-new and renames.

#include "kit/file_replace.h"

#include "platform/dos/dos_calls.h"

namespace kit {

namespace dos = pc::dos;

namespace {
constexpr int kTemporaryNames = 100;

std::string TemporaryName(std::string_view directory, std::string_view stem, int attempt) {
  return std::string(directory) + std::string(stem) +
         (attempt == 0 ? std::string() : std::to_string(attempt)) + ".$$$";
}

// A new temporary file, open in `handle`; its path.
std::optional<std::string> CreateTemporary(dos::ProcessContext& context, std::string_view directory,
                                           std::string_view stem, uint16_t& handle) {
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    std::string path = TemporaryName(directory, stem, attempt);
    dos::Result<uint16_t> created = dos::CreateNew(context, path);
    if (created.error == dos::error::kFileExists) continue;
    if (!created.ok()) return std::nullopt;
    handle = created.value;
    return path;
  }
  return std::nullopt;
}

// Renames the file to a free temporary name; that name, or nothing when there is no file.
std::optional<std::string> MoveAside(dos::ProcessContext& context, std::string_view path,
                                     std::string_view directory, std::string_view stem) {
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    std::string old = TemporaryName(directory, stem, attempt);
    dos::Status renamed = dos::Rename(context, path, old);
    if (renamed.ok()) return old;
    if (renamed.error != dos::error::kAccessDenied) return std::nullopt;  // no old file
  }
  return std::nullopt;
}
}  // namespace

bool WriteWholeAndClose(dos::ProcessContext& context, uint16_t handle, std::string_view bytes) {
  dos::Result<size_t> written = dos::Write(context, handle, bytes);
  dos::Status closed = dos::Close(context, handle);
  return written.ok() && written.value == bytes.size() && closed.ok();
}

bool ReplaceFile(dos::ProcessContext& context, std::string_view path, std::string_view bytes,
                 TemporaryStems stems) {
  // A read-only file, or a directory under the name, could be renamed aside but not deleted: it
  // would be left behind under a temporary name. It stays as it is, and the replacement fails.
  if (dos::Result<uint8_t> found = dos::GetAttributes(context, path);
      found.ok() && (found.value & (dos::attribute::kReadOnly | dos::attribute::kDirectory))) {
    return false;
  }
  const size_t split = path.find_last_of("\\:");
  const std::string_view directory =
      split == std::string_view::npos ? std::string_view() : path.substr(0, split + 1);
  uint16_t handle = 0;
  std::optional<std::string> fresh = CreateTemporary(context, directory, stems.fresh, handle);
  if (!fresh) return false;
  if (!WriteWholeAndClose(context, handle, bytes)) {
    dos::Delete(context, *fresh);
    return false;
  }
  std::optional<std::string> old = MoveAside(context, path, directory, stems.old);
  if (!dos::Rename(context, *fresh, path).ok()) {
    if (old) dos::Rename(context, *old, path);
    dos::Delete(context, *fresh);
    return false;
  }
  if (old) dos::Delete(context, *old);
  return true;
}

}  // namespace kit
