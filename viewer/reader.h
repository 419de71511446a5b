#pragma once
// The reader around the browser: the shell link, the background picture with the magazine's name,
// the issue number and the article's title, the Noticeboard section's heading, the command loop
// with the reader's own commands (quit, print) and the end.

#include <cstdint>
#include <string>

#include "platform/dos/program.h"

namespace viewer {

struct ReaderSettings {
  // Text-entry prompts for find, go to line, write block and other file.
  bool text_entry = false;
};

// The reader's commands, above the browser's.
namespace reader_command {
inline constexpr uint16_t kExit = 200;
inline constexpr uint16_t kPrint = 201;
}  // namespace reader_command

// The exit code when the file could not be shown at all (missing, unreadable, empty, a folder),
// as Linux tools fail on input they cannot open (EX_NOINPUT); the launcher then says why.
inline constexpr uint8_t kExitCannotShow = 66;
// Too little memory for the page cache: DOS's error number for it.
inline constexpr uint8_t kExitInsufficientMemory = 8;

inline constexpr size_t kMaxTitle = 64;
inline constexpr size_t kMaxSectionSearch = 30;

// The first parameter of a command tail: the text up to the first blank after leading blanks, or
// between double quotes.
std::string FirstParameter(std::string_view tail);

int RunReader(pc::dos::ProcessContext& context, const ReaderSettings& settings);

}  // namespace viewer
