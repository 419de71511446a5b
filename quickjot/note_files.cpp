// The note files and the settings file in the save directory, through DOS file services only.

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "quickjot/notepad.h"

namespace quickjot {

namespace dos = pc::dos;

namespace {
// A finished note replaces the old one only once it is written completely; until then the new
// version and then the old file wait under temporary names: QJNEW.$$$ and QJOLD.$$$, or QJNEW1.$$$
// to QJNEW99.$$$ (QJOLD alike) while another notepad on the same folder holds those. A notepad
// takes a name only by creating a new file under it or renaming onto it, which both fail when the
// name is in use, and it deletes only the names it took, so two notepads never touch each other's.
constexpr std::string_view kNewNoteStem = "QJNEW";
constexpr std::string_view kOldNoteStem = "QJOLD";
constexpr int kTemporaryNames = 100;
// Only the start of the settings file is read; the record is a word and a number.
constexpr size_t kSettingsLimit = 512;

std::string TemporaryName(std::string_view stem, int attempt) {
  return std::string(stem) + (attempt == 0 ? std::string() : std::to_string(attempt)) + ".$$$";
}

std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
}  // namespace

std::string Notepad::NotePath(int number) const {
  return saveDirectory_ + NoteFileName(settings_, number);
}

void Notepad::LoadSettings() {
  dos::Result<uint16_t> file = dos::Open(context_, SettingsPath());
  if (!file.ok()) {
    settings_ = NoteSettings{};
    // Only a file that is not there may be made afresh. One that is there but could not be opened
    // (its disk not ready, say) holds the user's prefix and number: it is read again before the
    // settings are next used, and never replaced by the defaults.
    settings_read_ = file.error == dos::error::kFileNotFound;
    if (settings_read_) SaveSettings();
    return;
  }
  // A file that cannot be read is not replaced: it may still hold the user's prefix.
  settings_ = ParseSettings(dos::ReadRest(context_, file.value, kSettingsLimit).value);
  settings_read_ = true;
  dos::Close(context_, file.value);
}

void Notepad::LoadSettingsIfUnread() {
  if (!settings_read_) LoadSettings();
}

bool Notepad::SaveSettings() {
  return settings_read_ && ReplaceFile(SettingsPath(), FormatSettings(settings_));
}

std::string Notepad::SettingsPath() const {
  return saveDirectory_ + std::string(kSettingsFileName);
}

bool Notepad::WriteAndClose(uint16_t handle, std::string_view bytes) {
  dos::Result<size_t> written = dos::Write(context_, handle, BytesOf(bytes));
  dos::Status closed = dos::Close(context_, handle);
  return written.ok() && written.value == bytes.size() && closed.ok();
}

std::optional<std::string> Notepad::CreateTemporary(uint16_t& handle) {
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    std::string path = saveDirectory_ + TemporaryName(kNewNoteStem, attempt);
    dos::Result<uint16_t> created = dos::CreateNew(context_, path);
    if (created.error == dos::error::kFileExists) continue;
    if (!created.ok()) return std::nullopt;
    handle = created.value;
    return path;
  }
  return std::nullopt;
}

std::optional<std::string> Notepad::MoveAside(const std::string& path) {
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    std::string old = saveDirectory_ + TemporaryName(kOldNoteStem, attempt);
    dos::Status renamed = dos::Rename(context_, path, old);
    if (renamed.ok()) return old;
    if (renamed.error != dos::error::kAccessDenied) return std::nullopt;  // no old file
  }
  return std::nullopt;
}

bool Notepad::ReplaceFile(const std::string& path, std::string_view bytes) {
  // A read-only file, or a directory under the name, could be renamed aside but not deleted: it
  // would be left behind under a temporary name. It stays as it is, and the save fails.
  if (dos::Result<uint8_t> found = dos::GetAttributes(context_, path);
      found.ok() && (found.value & (dos::attribute::kReadOnly | dos::attribute::kDirectory))) {
    return false;
  }
  uint16_t handle = 0;
  std::optional<std::string> fresh = CreateTemporary(handle);
  if (!fresh) return false;
  if (!WriteAndClose(handle, bytes)) {
    dos::Delete(context_, *fresh);
    return false;
  }
  std::optional<std::string> old = MoveAside(path);
  if (!dos::Rename(context_, *fresh, path).ok()) {
    if (old) dos::Rename(context_, *old, path);
    dos::Delete(context_, *fresh);
    return false;
  }
  if (old) dos::Delete(context_, *old);
  return true;
}

bool Notepad::WriteNote(const std::string& path) { return ReplaceFile(path, FormatNote(note_)); }

std::optional<Notepad::NewNote> Notepad::WriteNewNote() {
  LoadSettingsIfUnread();
  // A number whose file exists already (another notepad on the same folder, a settings file that
  // was lost or reset) is passed over. Create-new decides in one step, so two notepads never
  // both take the same file. Numbers stop at the highest a note can carry instead of wrapping.
  for (int number = settings_.lastNumber + 1; number <= kHighestNoteNumber; ++number) {
    std::string path = NotePath(number);
    dos::Result<uint16_t> created = dos::CreateNew(context_, path);
    if (created.error == dos::error::kFileExists) continue;
    if (!created.ok()) return std::nullopt;
    if (!WriteAndClose(created.value, FormatNote(note_))) {
      dos::Delete(context_, path);
      return std::nullopt;
    }
    // Counted only once the note is there, so that a failed save does not use up its number.
    settings_.lastNumber = static_cast<int16_t>(number);
    return NewNote{static_cast<int16_t>(number), SaveSettings()};
  }
  return std::nullopt;
}

void Notepad::ReadNote(const std::string& path) {
  ClearNote();
  // Read as far as the note's lines go: a foreign file may be long.
  if (dos::Result<uint16_t> file = dos::Open(context_, path); file.ok()) {
    NoteReader reader(note_);
    dos::ReadInPieces(context_, file.value,
                      [&](std::string_view piece) { return reader.Take(piece); });
    dos::Close(context_, file.value);
    reader.Finish();
  }
  NoteIsKept();
}

void Notepad::KeepUnsavedNote() {
  const bool blank = std::all_of(note_.lines.begin(), note_.lines.end(),
                                 [](const NoteLine& line) { return line[0] == '\0'; });
  if (blank || FormatNote(note_) == kept_) return;
  const std::string description = "Recovered: " + std::string(TextOf(note_.description));
  SetText(note_.description, description, kDescriptionWidth);
  if (std::optional<NewNote> saved = WriteNewNote()) {
    note_.noteNumber = saved->number;
    NoteIsKept();
  }
}

void Notepad::DeleteFiles(const std::string& path) {
  size_t split = path.rfind('\\');
  std::string directory = split == std::string::npos ? std::string() : path.substr(0, split + 1);
  std::string pattern = split == std::string::npos ? path : path.substr(split + 1);
  pc::FarPtr previous = dos::GetDta(context_);
  dos::SetDta(context_, findRecordAddress_);
  std::vector<std::string> names;
  if (dos::FindFirst(context_, directory + "*.*", dos::attribute::kDirectory).ok()) {
    for (auto found = dos::FindFirst(context_, directory + pattern, 0); found.ok();
         found = dos::FindNext(context_)) {
      names.push_back(found.value.name);
    }
  }
  dos::SetDta(context_, previous);
  for (const std::string& name : names) dos::Delete(context_, directory + name);
}

}  // namespace quickjot
