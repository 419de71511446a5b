// viewer: the article reader, in a PC of its own on the terminal. It shows the file named
// on its command line; drive C: is the folder it was started in.

#include "platform/launcher/launcher.h"
#include "viewer/exit_message.h"
#include "viewer/reader.h"
#include "viewer/viewer_program.h"

int main(int argc, char** argv) {
  viewer::ReaderSettings settings;
  pc::launcher::ProgramSpec spec;
  spec.name = "viewer";
  spec.file_name = viewer::kProgramFile;
  spec.synopsis = "FILE";
  spec.options_anywhere = true;
  spec.arguments_needed = 1;
  spec.exit_message = [](const pc::launcher::ProgramEnd& end) {
    return viewer::ReaderExitMessage(end, 0);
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
