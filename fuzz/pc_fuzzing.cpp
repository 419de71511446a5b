/*
 * Turns one fuzz input into a run of a program in a headless PC. SplitInput cuts the input into
 * files and keys, a ScratchFolder holds the files on the host, and RunProgram starts the program,
 * lets PlayKeys drive it and then inspects the folder. A folder can serve many inputs, so it has
 * to be cleared and filled again before each run. The pieces are views, so the input's bytes must
 * outlive them.
 */
#include "fuzz/pc_fuzzing.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz {

namespace fs = std::filesystem;

std::vector<std::string_view> SplitInput(std::string_view data, size_t count) {
  std::vector<std::string_view> pieces;
  // Stops one short of `count`, so separators beyond that stay inside the last piece.
  while (pieces.size() + 1 < count) {
    // A separator at the very front has no newline before it, so the search below would miss it.
    // It stands for an empty piece: in "a\n%%\n%%\nb" the first cut leaves "%%\nb", which gives ""
    // and then "b".
    if (data.starts_with("%%\n")) {
      pieces.emplace_back();
      data.remove_prefix(3);
      continue;
    }
    const size_t at = data.find("\n%%\n");
    if (at == std::string_view::npos) break;
    pieces.push_back(data.substr(0, at));
    data.remove_prefix(at + 4);
  }
  pieces.push_back(data);
  // Adds empty pieces when the separators ran out early, so callers may index up to `count` - 1
  // unchecked.
  pieces.resize(count);
  return pieces;
}

ScratchFolder::ScratchFolder(std::string_view name)
    : path_(fs::temp_directory_path() /
            ("lumenary-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
  // An earlier process with the same number may have left a folder of this name.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The overload with an error code does not throw; an exception leaving a destructor would end
  // the process.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ScratchFolder::Clear(std::initializer_list<std::string_view> subfolders) const {
  // A program may have made files and folders read-only.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
    // Changing permissions follows a link, which could alter a file outside the folder or fail on
    // a missing target. A folder gets its permissions back before the iterator steps into it, so
    // its contents can be reached.
    if (!entry.is_symlink())
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(path_))
    fs::remove_all(entry.path());
  for (std::string_view folder : subfolders) fs::create_directories(path_ / folder);
}

void ScratchFolder::Write(std::string_view relative, std::string_view bytes) const {
  // Opening a stream makes no folders, so Clear must have made the subfolder first. Binary mode
  // keeps the bytes as given, and an existing file is replaced.
  std::ofstream(path_ / relative, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {
// The position is the key's code: 7Fh is F1 and AEh, 47 further on, is Ctrl+Enter. Adding names at
// the end or reordering them changes what existing inputs play.
constexpr std::array<const char*, 48> kNamedKeys = {"F1",
                                                    "F2",
                                                    "F3",
                                                    "F4",
                                                    "F5",
                                                    "F6",
                                                    "F7",
                                                    "F8",
                                                    "F9",
                                                    "F10",
                                                    "Up",
                                                    "Down",
                                                    "Left",
                                                    "Right",
                                                    "PgUp",
                                                    "PgDn",
                                                    "Home",
                                                    "End",
                                                    "Ins",
                                                    "Del",
                                                    "Ctrl+PgUp",
                                                    "Ctrl+PgDn",
                                                    "Ctrl+Left",
                                                    "Ctrl+Right",
                                                    "Ctrl+Home",
                                                    "Ctrl+End",
                                                    "Shift+Tab",
                                                    "Alt+N",
                                                    "Alt+X",
                                                    "Alt+H",
                                                    "Alt+F",
                                                    "Alt+E",
                                                    "Alt+Q",
                                                    "Ctrl+Break",
                                                    "Shift+F1",
                                                    "Ctrl+F1",
                                                    "Alt+F1",
                                                    "F11",
                                                    "F12",
                                                    "Alt+Y",
                                                    "Alt+1",
                                                    "Pad5",
                                                    "PadPlus",
                                                    "PadMinus",
                                                    "Shift+Up",
                                                    "Shift+Down",
                                                    "Alt+Backspace",
                                                    "Ctrl+Enter"};
}  // namespace

void PlayKeys(pc::HeadlessPc& pc, std::string_view keys, size_t limit) {
  // `at` counts bytes and `played` counts keys: a mouse event takes three bytes but is one key
  // towards the limit.
  for (size_t at = 0, played = 0; at < keys.size() && played < limit && !pc.finished();
       ++at, ++played) {
    const auto byte = static_cast<uint8_t>(keys[at]);
    if (byte == 0x00) {
      pc.Wait(1000);
    } else if (byte == 0x1F) {
      pc.Wait(100);
    } else if (byte >= 0x1C && byte <= 0x1E) {
      // A mouse event cut off by the end of the input is dropped.
      if (at + 2 >= keys.size()) break;
      // Any byte gives a cell on the 80 by 25 screen, counted from 1: column byte 79 is column 80,
      // and 80 wraps to column 1.
      const pc::Point cell{.row = static_cast<uint8_t>(keys[at + 2]) % 25 + 1,
                           .column = static_cast<uint8_t>(keys[at + 1]) % 80 + 1};
      at += 2;
      if (byte == 0x1E) {
        pc.Mouse(cell, 0);
      } else {
        pc.Mouse(cell, byte == 0x1C ? 1 : 2);
        // The press alone may have ended the program, and then there is no release to send.
        if (!pc.finished()) pc.Mouse(cell, 0);
      }
    } else if (byte >= 0x7F) {
      // There are more codes than names, so the table repeats: AFh is F1 again.
      pc.Press(kNamedKeys[(byte - 0x7F) % kNamedKeys.size()]);
    } else if (byte >= 0x20 || byte == '\r' || byte == '\t' || byte == '\b' || byte == 0x1B) {
      pc.Type(std::string_view(&keys[at], 1));
    } else {
      // Only 01h to 1Ah without Backspace, Tab and CR get here, so 01h becomes Ctrl+A and 1Ah
      // Ctrl+Z.
      pc.Press(std::string("Ctrl+") + static_cast<char>('A' + byte - 1));
    }
  }
}

pc::dos::ProgramTable Programs(std::initializer_list<void (*)(pc::dos::ProgramTable&)> adders) {
  pc::dos::ProgramTable programs;
  for (auto add : adders) add(programs);
  return programs;
}

void RunProgram(const ScratchFolder& folder, const pc::dos::ProgramTable& programs,
                pc::HeadlessPcConfig config, const std::string& program, const std::string& tail,
                std::string_view keys) {
  // Copied now because `config` is moved into the PC below, while the check at the end still needs
  // the folders.
  std::vector<fs::path> drives;
  for (const pc::dos::DriveMapping& drive : config.pc.dos.drives) drives.push_back(drive.folder);
  {
    // The inner block destroys the PC before the folder is checked, so files written while it
    // shuts down are seen too.
    pc::HeadlessPc pc(programs, std::move(config));
    pc.Start(program, tail);
    PlayKeys(pc, keys);
    // For writing seeds: the screen the keys led to.
    if (std::getenv("LUMENARY_FUZZ_SCREEN")) {
      for (int row = 1; row <= 25; ++row) std::fprintf(stderr, "|%s|\n", pc.Row(row).c_str());
    }
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    // Only the top level is compared, and by exact path, so each drive must be a direct child
    // given as folder.path() / "name"; a drive nested deeper would make its parent look like a
    // stray.
    if (std::find(drives.begin(), drives.end(), entry.path()) == drives.end()) {
      std::fprintf(stderr, "written outside the drives: %s\n", entry.path().c_str());
      std::abort();
    }
  }
}

}  // namespace fuzz
