// quickjot's files from any bytes: a note file read whole and read in pieces gives the same note,
// its list line, and jotkeep.dat, whose prefix always names a file inside the save directory and
// which is written and read back the same. The first byte sets where the pieces are cut.

#include <cstdlib>

#include "fuzz/pc_fuzzing.h"
#include "quickjot/note_format.h"

namespace {
// The texts, up to their terminators.
bool SameNote(const quickjot::NoteBuffer& a, const quickjot::NoteBuffer& b) {
  for (int line = 0; line < quickjot::kNoteLines; ++line) {
    if (quickjot::TextOf(a.lines[line]) != quickjot::TextOf(b.lines[line])) return false;
  }
  return quickjot::TextOf(a.description) == quickjot::TextOf(b.description);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 97;
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);

  quickjot::NoteBuffer whole;
  quickjot::ParseNote(bytes, whole);
  quickjot::NoteBuffer pieces;
  quickjot::NoteReader reader(pieces);
  for (size_t at = 0; at < bytes.size() && reader.Take(bytes.substr(at, piece)); at += piece) {
  }
  reader.Finish();
  if (!SameNote(whole, pieces)) std::abort();
  quickjot::NoteBuffer written;
  quickjot::ParseNote(quickjot::FormatNote(whole), written);
  if (!SameNote(whole, written)) std::abort();
  quickjot::FirstLineOf(bytes);

  const quickjot::NoteSettings settings = quickjot::ParseSettings(bytes);
  const std::string_view prefix = quickjot::TextOf(settings.prefix);
  if (!quickjot::IsValidPrefix(prefix) || settings.lastNumber < 0) std::abort();
  const quickjot::NoteSettings again = quickjot::ParseSettings(quickjot::FormatSettings(settings));
  if (again.prefix != settings.prefix || again.lastNumber != settings.lastNumber) std::abort();

  // A name that a search for prefix*.NOT finds is a note only when its number gives the name back.
  const bool found =
      bytes.starts_with(prefix) && bytes.ends_with(".NOT") && bytes.find('.') == bytes.size() - 4;
  if (std::optional<int16_t> number = quickjot::NoteNumberOf(bytes, prefix); number && found) {
    if (quickjot::NoteFileName(settings, *number) != bytes) std::abort();
  }
  return 0;
}
