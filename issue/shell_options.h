#pragma once
// The issue shell's command line:
//
//   MENU.EXE [/I:issue] [/D:drive-mode] [/S:disk-swap] [/T:title] [program [its command line]]
//
// Switches come first, in any order and either case; a value may be written right after the
// letter (/I7) or after a colon (/I:7), and a title with blanks in double quotes (/T:"Cars of
// 1992"). The first word that is not a switch names the program to start; everything after it is
// that program's command line, passed on as it stands.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "issue/shell_service.h"

namespace issue {

struct ShellOptions {
  ShellSettings settings;
  std::optional<uint8_t> issue_number;  // given on the command line (else the menu's own)
  std::string item_title;
  std::string program;       // empty: no program given
  std::string program_tail;  // with its leading blank, as a PSP command tail holds it
};

struct ShellOptionsResult {
  ShellOptions options;
  std::string error;  // empty when the command line is good; else what is wrong with it
};

ShellOptionsResult ParseShellOptions(std::string_view tail);

// The switches a launcher starts the shell with, leading blank included: the issue number, and how
// the issue's disk 2 is reached - in drive B: with two floppy drives (" /D:2"), else asked for in
// drive A: (" /S:1").
std::string ShellSwitches(int issue_number, int floppy_drives);

}  // namespace issue
