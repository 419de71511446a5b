/*
 * Paints the installer's fixed background and the texts on top of it. The picture must come first,
 * since it would cover texts already written.
 */
#include "installer/main_screen.h"

#include <string>

#include "installer/installer_picture.h"
#include "installer/messages.h"
#include "installer/screen_layout.h"
#include "platform/machine/program_machine.h"
#include "shared/packed_screen.h"

namespace installer {

void ShowMainScreen(Session& session) {
  kit::ScreenWriter& screen = session.screen;
  shared::ShowPackedScreen(session.context.machine, kInstallerPicture);
  // Unpacked into the colour memory whatever is fitted: copied to what a monochrome adapter shows.
  shared::CopyPictureTo(session.context.machine, screen.segment());
  screen.Write(1, 2, "Lumenary", colour::kTopLine);
  screen.Write(1, 72, "ISSUE " + std::to_string(session.state.issue_number), colour::kTopLine);
  // The arrow stands in column 15 and "COPY" in column 17, which is kBarColumn, so WriteBarCopy
  // later rewrites the word and leaves the arrow.
  screen.Write(kBarRow, 15, "\x10 COPY", colour::kTitleBar);
  screen.Write(6, 17, "\x1F   Main Options  \x1F", colour::kHeading);
  screen.Write(6, 50, "\x1F Programs on this issue \x1F", colour::kHeading);
  WriteStartHelpLine(screen);
}

void WriteBarCopy(kit::ScreenWriter& screen) {
  std::string text = "COPY";
  // Padded to 46 - 17 + 1 = 30 characters, "COPY" and 26 blanks.
  text.resize(kBarLastColumn - kBarColumn + 1, ' ');
  screen.Write(kBarRow, kBarColumn, text, colour::kTitleBar);
}

}  // namespace installer
