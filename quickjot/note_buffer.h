#pragma once
// The one note the notepad holds for its whole resident life: 40 zero-terminated lines, the
// description it was saved under, its file number and where the cursor stands in it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace quickjot {

inline constexpr int kNoteLines = 40;
inline constexpr int kLineBytes = 76;  // 73 characters and room for the field editor's terminators
inline constexpr int kTextWidth = 73;  // the longest line the editor keeps
inline constexpr int kDescriptionBytes = 70;
inline constexpr int kDescriptionWidth = 63;  // the save dialog's input field
// What a note file's first line gives back: a description written by another program, or edited
// by hand, keeps up to 68 characters (read with room for 69 with its line end).
inline constexpr int kStoredDescriptionWidth = 68;

using NoteLine = std::array<char, kLineBytes>;

// Length of a zero-terminated text held in a fixed array; never reads past the array.
template <size_t N>
int TextLength(const std::array<char, N>& text) {
  for (size_t i = 0; i < N; ++i) {
    if (text[i] == '\0') return static_cast<int>(i);
  }
  return static_cast<int>(N);
}

template <size_t N>
std::string_view TextOf(const std::array<char, N>& text) {
  return std::string_view(text.data(), static_cast<size_t>(TextLength(text)));
}

// Stores `value` cut to `limit` characters (and to the array's room) with its terminator.
template <size_t N>
void SetText(std::array<char, N>& text, std::string_view value, size_t limit = N - 1) {
  size_t length = std::min({value.size(), limit, N - 1});
  for (size_t i = 0; i < length; ++i) text[i] = value[i];
  for (size_t i = length; i < N; ++i) text[i] = '\0';
}

struct NoteBuffer {
  std::array<NoteLine, kNoteLines> lines{};
  std::array<char, kDescriptionBytes> description{};
  int16_t noteNumber = 0;
  int16_t currentLine = 0;
  int16_t column = 0;
  int16_t insertMode = 0;
};

// Reduces trailing blanks: at most two after ".", "!" or "?", at most one after anything else,
// at most two on a line of blanks only. Never adds any.
void TrimLine(NoteLine& line);

}  // namespace quickjot
