// Build-time tool: writes the issue shell's program file with the issue catalogue appended, from
// a readable manifest (the format is in issue/README.md).
//
//   catalogue_tool MANIFEST OUTPUT/MENU.EXE [--files FOLDER]...
//
// Sizes the manifest leaves out are taken from the files in the --files folders (the issue's
// disks), searched in the order given.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/catalogue_manifest.h"

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  std::vector<std::filesystem::path> folders;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--files" && i + 1 < argc) {
      folders.emplace_back(argv[++i]);
    } else if (argument.rfind("--files=", 0) == 0) {
      folders.emplace_back(argument.substr(8));
    } else {
      paths.push_back(argument);
    }
  }
  if (paths.size() != 2) {
    std::cerr << "usage: catalogue_tool MANIFEST OUTPUT/MENU.EXE [--files FOLDER]...\n";
    return 2;
  }
  try {
    std::ifstream in(paths[0], std::ios::binary);
    if (!in) throw issue::tools::ManifestError(paths[0] + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> warnings;
    auto programs = issue::tools::ParseManifest(text.str(), paths[0], folders, warnings);
    for (const std::string& warning : warnings)
      std::cerr << "catalogue_tool: warning: " << warning << "\n";
    std::vector<uint8_t> file =
        issue::tools::ShellProgramFile(issue::tools::CatalogueData(programs));
    std::ofstream out(paths[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) throw issue::tools::ManifestError(paths[1] + ": cannot write");
  } catch (const issue::tools::ManifestError& error) {
    std::cerr << "catalogue_tool: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
