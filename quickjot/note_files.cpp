// The note files and the settings file in the save directory, through DOS file services only.

#include "platform/dos/dos_calls.h"
#include "quickjot/notepad.h"

namespace quickjot {

namespace dos = pc::dos;

namespace {
// A finished note replaces the old one only once it is written completely; until then the old
// file waits under this name.
constexpr std::string_view kNewNoteName = "QJNEW.$$$";
constexpr std::string_view kOldNoteName = "QJOLD.$$$";
constexpr size_t kNoteFileLimit = 16384;
constexpr size_t kSettingsLimit = 256;

std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
}  // namespace

std::string Notepad::NotePath(int number) const {
  return saveDirectory_ + NoteFileName(settings_, number);
}

bool Notepad::ReadWholeFile(const std::string& path, std::string& bytes, size_t limit) {
  bytes.clear();
  dos::Result<uint16_t> opened = dos::Open(context_, path, dos::open_mode::kRead);
  if (!opened.ok()) return false;
  std::array<uint8_t, 512> piece;
  while (bytes.size() < limit) {
    dos::Result<size_t> got = dos::Read(context_, opened.value, piece);
    if (!got.ok() || got.value == 0) break;
    bytes.append(reinterpret_cast<const char*>(piece.data()), got.value);
  }
  dos::Close(context_, opened.value);
  return true;
}

void Notepad::LoadSettings() {
  std::string bytes;
  if (ReadWholeFile(saveDirectory_ + std::string(kSettingsFileName), bytes, kSettingsLimit)) {
    settings_ = ParseSettings(bytes);
    return;
  }
  settings_ = NoteSettings{};
  SaveSettings();
}

void Notepad::SaveSettings() {
  dos::Result<uint16_t> created = dos::Create(context_, saveDirectory_ + std::string(kSettingsFileName));
  if (!created.ok()) return;
  dos::Write(context_, created.value, FormatSettings(settings_));
  dos::Close(context_, created.value);
}

bool Notepad::WriteNote(const std::string& path) {
  std::string fresh = saveDirectory_ + std::string(kNewNoteName);
  std::string old = saveDirectory_ + std::string(kOldNoteName);
  std::string bytes = FormatNote(note_);
  dos::Result<uint16_t> created = dos::Create(context_, fresh);
  if (!created.ok()) return false;
  dos::Result<size_t> written = dos::Write(context_, created.value, BytesOf(bytes));
  dos::Status closed = dos::Close(context_, created.value);
  if (!written.ok() || written.value != bytes.size() || !closed.ok()) {
    dos::Delete(context_, fresh);
    return false;
  }
  dos::Delete(context_, old);
  bool had_old = dos::Rename(context_, path, old).ok();
  if (!dos::Rename(context_, fresh, path).ok()) {
    if (had_old) dos::Rename(context_, old, path);
    dos::Delete(context_, fresh);
    return false;
  }
  if (had_old) dos::Delete(context_, old);
  return true;
}

void Notepad::ReadNote(const std::string& path) {
  ClearNote();
  std::string bytes;
  if (ReadWholeFile(path, bytes, kNoteFileLimit)) ParseNote(bytes, note_);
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
