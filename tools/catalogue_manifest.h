#pragma once
// The catalogue tool's side of the issue catalogue, on the host: a readable manifest of the
// issue's programs becomes the catalogue bytes appended to MENU.EXE. The manifest format is in
// issue/README.md.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace issue::tools {

// A manifest that cannot be used; the message names the file and line.
class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CatalogueFile {
  std::string name;
  int32_t size = 0;
};

struct CatalogueProgram {
  std::string title;
  CatalogueFile main_file;
  uint8_t disk = 1;
  uint8_t graphics_flags = 0;  // bit 0 CGA, bit 1 EGA, bit 2 VGA, bit 3 Hercules
  uint8_t io_flags = 0;        // bit 4 mouse, bit 0 printer
  std::vector<CatalogueFile> associated_files;
};

// Reads a manifest. Sizes not written in it are those of the files found (by name, in any
// letter case) in the first of `folders` that has them; a file that is neither sized nor found is
// an error. `warnings` gets what the manifest may say but the installer's tables cannot hold
// (more than 20 programs, a title over 30 or a name over 12 characters).
std::vector<CatalogueProgram> ParseManifest(const std::string& text, const std::string& name,
                                            const std::vector<std::filesystem::path>& folders,
                                            std::vector<std::string>& warnings);

// The catalogue data: the program count, then each program as the installer reads it. Data the
// installer could not read whole (over kMaxCatalogueData bytes) are a ManifestError.
std::vector<uint8_t> CatalogueData(const std::vector<CatalogueProgram>& programs);

// The whole program file: the PC's program-file stub, the data, a 20-byte header whose bytes
// 16-19 give the data's position, and the 4-byte trailer that gives the header's position.
std::vector<uint8_t> ShellProgramFile(const std::vector<uint8_t>& data);

}  // namespace issue::tools
