// viewer: the article reader, in a PC of its own on the terminal. It shows the file named
// on its command line; drive C: is the folder it was started in.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/launcher/launcher.h"
#include "viewer/reader.h"
#include "viewer/viewer_program.h"

namespace {

// Why the reader could not show `name`, as the host sees the file.
std::string Problem(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(name, error);
  if (!fs::exists(status)) return "no such file";
  if (fs::is_directory(status)) return "is a folder, not a file";
  if (::access(name.c_str(), R_OK) != 0) return "cannot be read (permission denied)";
  if (fs::is_regular_file(status) && fs::file_size(name, error) == 0) return "the file is empty";
  return "cannot be opened";
}

}  // namespace

int main(int argc, char** argv) {
  viewer::ReaderSettings settings;
  pc::launcher::ProgramSpec spec;
  spec.name = "viewer";
  spec.file_name = viewer::kProgramFile;
  spec.synopsis = "FILE";
  spec.options_anywhere = true;
  spec.arguments_needed = 1;
  spec.exit_message = [](int status, const std::vector<std::string>& arguments) -> std::string {
    if (status == viewer::kExitInsufficientMemory)
      return "Insufficient memory for the reader (see --heap)";
    if (status != viewer::kExitCannotShow || arguments.empty()) return {};
    return arguments[0] + ": " + Problem(arguments[0]);
  };
  spec.description =
      "the issue's article reader: a text file of any size, with search, markers and printing";
  spec.flags = {{"entry",
                 "ask for texts on the bottom row: find (^Q^F), go to line (^J^L), write the block "
                 "(^K^W), other file (^K^N)",
                 [&settings] { settings.text_entry = true; }}};
  spec.register_programs = [&settings](pc::dos::ProgramTable& programs) {
    viewer::AddViewer(programs, settings);
  };
  return pc::launcher::RunLauncher(argc, argv, spec);
}
