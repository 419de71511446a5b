// The note files and the settings file in the save directory, through DOS file services only.

#include <algorithm>

#include "kit/file_replace.h"
#include "platform/dos/dos_calls.h"
#include "quickjot/notepad.h"

namespace quickjot {

namespace dos = pc::dos;

namespace {
// A finished note or settings record replaces the old file only once it is written completely;
// until then the new version and then the old file wait under temporary names, QJNEW.$$$ and
// QJOLD.$$$ (numbered while another notepad on the same folder holds those).
constexpr kit::TemporaryStems kTemporaryStems{"QJNEW", "QJOLD"};
// Only the start of the settings file is read; the record is a word and a number.
constexpr size_t kSettingsLimit = 512;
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
  return settings_read_ &&
         kit::ReplaceFile(context_, SettingsPath(), FormatSettings(settings_), kTemporaryStems);
}

std::string Notepad::SettingsPath() const {
  return saveDirectory_ + std::string(kSettingsFileName);
}

bool Notepad::WriteNote(const std::string& path) {
  return kit::ReplaceFile(context_, path, FormatNote(note_), kTemporaryStems);
}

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
    if (!kit::WriteWholeAndClose(context_, created.value, FormatNote(note_))) {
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
