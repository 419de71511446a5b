#pragma once
// The layouts of the notepad's files, apart from any file access: the note file (the description
// and the 40 lines, each ended by CR LF), the settings record "prefix number", the note file
// names and the number a found file name carries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quickjot/note_buffer.h"

namespace quickjot {

// The file-name prefix and the highest note number handed out so far.
struct NoteSettings {
  static constexpr int kPrefixBytes = 8;  // at most 7 characters
  std::array<char, kPrefixBytes> prefix{'Q', 'J'};
  int16_t lastNumber = 0;
};

inline constexpr std::string_view kSettingsFileName = "jotkeep.dat";
inline constexpr int16_t kHighestNoteNumber = 32767;

// The note file's bytes as a text-mode stream writes them.
std::string FormatNote(const NoteBuffer& note);

// Fills the note's description and lines from a note file handed over in pieces, as a text-mode
// stream reads it (CR LF is a line end, Ctrl-Z ends the file). Only what a line can hold is kept,
// so a file of any size gives its 41 lines: lines longer than the editor keeps are cut, and so is
// a description longer than its input field. Missing lines stay empty.
class NoteReader {
 public:
  explicit NoteReader(NoteBuffer& note) : note_(note) {}
  // The next bytes of the file; false once the note has all its lines or the file has ended.
  bool Take(std::string_view bytes);
  // The end of the file: a last line without a line end still counts.
  void Finish();

 private:
  void EndLine();

  NoteBuffer& note_;
  std::string line_;
  bool line_started_ = false;
  int lines_done_ = 0;  // the description, then the note lines
  bool ended_ = false;
};

// The whole file at once, through a NoteReader.
void ParseNote(std::string_view bytes, NoteBuffer& note);

// The description line of a found note file, cut to what the list shows.
std::string FirstLineOf(std::string_view bytes);

std::string FormatSettings(const NoteSettings& settings);
// Reads "prefix number". A prefix that could not be part of a file name in the save directory
// (longer than 7 characters, a path separator, "..", a character DOS does not allow) gives the
// default prefix; a number outside 0..32767 is held to that range.
NoteSettings ParseSettings(std::string_view bytes);
// True for a prefix that names a file inside the save directory and fits its field.
bool IsValidPrefix(std::string_view prefix);

// "QJ12.NOT" for prefix QJ and number 12.
std::string NoteFileName(const NoteSettings& settings, int number);
// The number between the prefix and the ".", or nothing when it is not plain digits in 1..32767
// written as NoteFileName writes them (no leading zeros): only a name the number gives back is a
// note, so retrieving or deleting it never reaches another file.
std::optional<int16_t> NoteNumberOf(std::string_view file_name, std::string_view prefix);

}  // namespace quickjot
