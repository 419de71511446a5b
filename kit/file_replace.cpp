// Replacing a file through a temporary one, by create-new and renames.

#include "kit/file_replace.h"

#include <optional>

namespace kit {

namespace dos = pc::dos;

namespace {
constexpr int kTemporaryNames = 100;

std::string_view DirectoryOf(std::string_view path) {
  const size_t split = path.find_last_of("\\:");
  return split == std::string_view::npos ? std::string_view() : path.substr(0, split + 1);
}

std::string TemporaryName(std::string_view path, std::string_view stem, int attempt) {
  return std::string(DirectoryOf(path)) + std::string(stem) +
         (attempt == 0 ? std::string() : std::to_string(attempt)) + ".$$$";
}

// Renames the file to a free temporary name; that name, or nothing when there is no file.
std::optional<std::string> MoveAside(dos::ProcessContext& context, std::string_view path,
                                     std::string_view stem) {
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    std::string old = TemporaryName(path, stem, attempt);
    dos::Status renamed = dos::Rename(context, path, old);
    if (renamed.ok()) return old;
    // Access denied is how DOS reports a target name in use, so that error alone moves on to the
    // next name.
    if (renamed.error != dos::error::kAccessDenied) return std::nullopt;  // no old file
  }
  // With all hundred names refused the old file still holds its name; the caller's own rename then
  // fails and the temporary file is deleted.
  return std::nullopt;
}
}  // namespace

dos::Result<Replacement> BeginReplacement(dos::ProcessContext& context, std::string_view path,
                                          TemporaryStems stems) {
  // A failed query is no obstacle, since the file may not exist yet.
  if (dos::Result<uint8_t> found = dos::GetAttributes(context, path);
      found.ok() && (found.value & (dos::attribute::kReadOnly | dos::attribute::kDirectory))) {
    return {{}, dos::error::kAccessDenied};
  }
  dos::Result<uint16_t> created;
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    std::string temporary = TemporaryName(path, stems.fresh, attempt);
    created = dos::CreateNew(context, temporary);
    if (created.error == dos::error::kFileExists) continue;
    // An error other than a name in use would meet the next name too. After a hundred names in
    // use, `created` still carries that error to the return below.
    if (!created.ok()) break;
    return {{std::string(path), std::move(temporary), created.value, stems}, 0};
  }
  return {{}, created.error};
}

dos::Status FinishReplacement(dos::ProcessContext& context, const Replacement& replacement) {
  // Closed before any rename, so a failure here finds the old file untouched under its name.
  dos::Status closed = dos::Close(context, replacement.handle);
  if (!closed.ok()) {
    dos::Delete(context, replacement.temporary);
    return closed;
  }
  // DOS does not rename onto an existing file, so the old one has to give up the name first.
  std::optional<std::string> old = MoveAside(context, replacement.path, replacement.stems.old);
  if (dos::Status renamed = dos::Rename(context, replacement.temporary, replacement.path);
      !renamed.ok()) {
    // Undoes the first rename, giving the old file its name back.
    if (old) dos::Rename(context, *old, replacement.path);
    dos::Delete(context, replacement.temporary);
    return renamed;
  }
  // The old contents go only now that the new file holds the name.
  if (old) dos::Delete(context, *old);
  return {};
}

void AbandonReplacement(dos::ProcessContext& context, const Replacement& replacement) {
  dos::Close(context, replacement.handle);
  dos::Delete(context, replacement.temporary);
}

bool WriteWholeAndClose(dos::ProcessContext& context, uint16_t handle, std::string_view bytes) {
  dos::Result<size_t> written = dos::Write(context, handle, bytes);
  dos::Status closed = dos::Close(context, handle);
  // On a full disk DOS reports a short count and no error, so the count is compared as well.
  return written.ok() && written.value == bytes.size() && closed.ok();
}

bool ReplaceFile(dos::ProcessContext& context, std::string_view path, std::string_view bytes,
                 TemporaryStems stems) {
  dos::Result<Replacement> replacement = BeginReplacement(context, path, stems);
  if (!replacement.ok()) return false;
  dos::Result<size_t> written = dos::Write(context, replacement.value.handle, bytes);
  if (!written.ok() || written.value != bytes.size()) {
    AbandonReplacement(context, replacement.value);
    return false;
  }
  // No abandoning after this call: it closes the handle and deletes the temporary file itself when
  // it fails.
  return FinishReplacement(context, replacement.value).ok();
}

}  // namespace kit
