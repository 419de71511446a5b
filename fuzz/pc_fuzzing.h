#pragma once
// What the fuzz targets that run a program in a headless PC share: a fuzz input cut into files
// and keys, a scratch folder of the process's own for those files, and the keys played into the
// PC. See fuzz/README.md for the input format.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/headless_pc.h"

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The pieces of an input between lines "%%": "file one\n%%\nfile two\n%%\nkeys" gives
// {"file one", "file two", "keys"}. Always `count` pieces: missing ones are empty, and the last
// one takes the rest of the input, separators and all.
std::vector<std::string_view> SplitInput(std::string_view data, size_t count);

// A folder of this process's own under the temporary folder (TMPDIR), removed at exit.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Empties the folder and makes the subfolders named, for the next input.
  void Clear(std::initializer_list<std::string_view> subfolders = {}) const;
  void Write(std::string_view relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// Plays keys into the PC until they run out, the program ends or `limit` keys have gone in. Each
// byte is one key: printable ASCII, CR, Tab, Backspace and Esc are typed as they are; 01h-1Ah
// other than those are Ctrl-A to Ctrl-Z; 00h lets a second of virtual time pass; 1Ch and 1Dh
// click the left or right mouse button on the cell the next two bytes give (column, row); 1Eh
// moves the mouse there; 1Fh lets 100 ms pass; 7Fh-FFh are the named keys of a table (F-keys,
// cursor keys with Ctrl, Alt letters, Ctrl-Break, ...).
void PlayKeys(pc::HeadlessPc& pc, std::string_view keys, size_t limit = 400);

// A program table filled by the functions given (callzone::AddCallzoneProgram, ...).
pc::dos::ProgramTable Programs(std::initializer_list<void (*)(pc::dos::ProgramTable&)> adders);

// A PC with the drives `config` maps, the program started with its command tail and the keys
// played. The drives are folders inside `folder`: when the PC has ended, anything else in
// `folder` would have been written outside the drives, and aborts. With LUMENARY_FUZZ_SCREEN
// set, the screen at the end goes to stderr (to see where a seed's keys lead).
void RunProgram(const ScratchFolder& folder, const pc::dos::ProgramTable& programs,
                pc::HeadlessPcConfig config, const std::string& program, const std::string& tail,
                std::string_view keys);

}  // namespace fuzz
