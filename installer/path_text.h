#pragma once
// The installer's path strings: the default destination, upper-casing in code page 437, the
// source and destination names of a catalogue file.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace installer {

// The issue disks in two floppy drives: disk 1 in the drive the installer was started from and
// disk 2 in the other. Outside two-drive mode both are empty and files come from the current
// directory.
struct SourceDrives {
  bool two_drives = false;
  std::string start_drive;  // "A:"
  std::string other_drive;  // "B:" beside A:, "A:" beside B:, empty beside any other drive
};

// From the installer's own program path ("A:\INSTALL.EXE").
SourceDrives TwoDrivesFrom(std::string_view program_path);

// "C:\LMN" and the issue number.
std::string DefaultDestination(unsigned issue_number);

// Letters to capitals, the accented small letters of code page 437 to their capitals or, where
// the code page has none, to the plain capital (a circumflex a becomes A).
std::string UpperCasePath(std::string_view path);

// The path without one final backslash.
std::string WithoutFinalBackslash(std::string_view path);

// Where a file of a program on issue disk `disk` is read from.
std::string SourceName(const SourceDrives& drives, uint8_t disk, std::string_view file_name);
// directory + "\" + name.
std::string DestinationName(std::string_view directory, std::string_view file_name);

// A path as DOS resolves it, in capitals: the drive, then every directory from the root, "." and
// ".." taken away ("C:\LMN\NAME"). `current_directory` gives a drive's current directory as DOS
// reports it (no drive, no leading backslash: "LMN\NOTES").
std::string AbsolutePath(std::string_view path, char current_drive,
                         const std::function<std::string(char drive)>& current_directory);

// The DOS drive number of a path's first character (A = 1, B = 2, ...), as the free-space call
// takes it; a path that does not start with a letter gives a number that is no drive.
uint8_t DriveNumberOf(std::string_view path);

}  // namespace installer
