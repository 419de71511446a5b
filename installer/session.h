#pragma once
// What the installer's parts share for the whole run: the process, the screen, the link to the
// issue shell, the mouse, the installer's state and the catalogue tables.

#include <memory>
#include <string>

#include "installer/catalogue.h"
#include "installer/path_text.h"
#include "kit/mouse.h"
#include "kit/screen_writer.h"
#include "platform/dos/program.h"
#include "shared/shell_link.h"

namespace installer {

struct InstallerState {
  uint16_t issue_number = 0;
  SourceDrives drives;           // where the issue disks are read from
  std::string destination_path;  // at most 79 characters; the last path the user accepted
  int current_option = 1;        // the highlighted option button, 1 to 4
  int current_pick = Catalogue::kFirstOffered;  // the highlighted program, 3 to ProgramCount
  bool running = true;
};

struct Session {
  explicit Session(pc::dos::ProcessContext& process)
      : context(process), screen(process.machine), shell(process) {}

  // The mouse when a driver is present, else null: every menu then works from the keyboard.
  kit::Mouse* pointer() { return mouse && mouse->present() ? mouse.get() : nullptr; }

  pc::dos::ProcessContext& context;
  kit::ScreenWriter screen;
  shared::ShellLink shell;
  std::unique_ptr<kit::Mouse> mouse;
  InstallerState state;
  Catalogue catalogue;
};

}  // namespace installer
