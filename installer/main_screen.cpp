#include "installer/main_screen.h"

#include <string>
#include <vector>

#include "installer/installer_picture.h"
#include "installer/messages.h"
#include "installer/screen_layout.h"
#include "platform/machine/machine.h"
#include "shared/packed_screen.h"

namespace installer {

namespace {
constexpr uint16_t kColourSegment = 0xB800;
constexpr size_t kPageBytes = 80 * 25 * 2;

// The picture is unpacked into the colour adapter's memory whatever is fitted; on a monochrome
// adapter it is copied to the memory that adapter shows, so that the screen is there to be seen.
void ShowOnMonochrome(Session& session) {
  const uint16_t shown = session.screen.segment();
  if (shown == kColourSegment) return;
  pc::Memory& memory = session.context.machine.memory();
  std::vector<uint8_t> page(kPageBytes);
  memory.ReadBlock(pc::FarPtr{kColourSegment, 0}, page.data(), page.size());
  memory.WriteBlock(pc::FarPtr{shown, 0}, page.data(), page.size());
}
}  // namespace

void ShowMainScreen(Session& session) {
  kit::ScreenWriter& screen = session.screen;
  shared::ShowPackedScreen(session.context.machine, kInstallerPicture);
  ShowOnMonochrome(session);
  screen.Write(1, 2, "Lumenary", colour::kTopLine);
  screen.Write(1, 72, "ISSUE " + std::to_string(session.state.issue_number), colour::kTopLine);
  screen.Write(kBarRow, 15, "\x10 COPY", colour::kTitleBar);
  screen.Write(6, 17, "\x1F   Main Options  \x1F", colour::kHeading);
  screen.Write(6, 50, "\x1F Programs on this issue \x1F", colour::kHeading);
  WriteStartHelpLine(screen);
}

void WriteBarCopy(kit::ScreenWriter& screen) {
  std::string text = "COPY";
  text.resize(kBarLastColumn - kBarColumn + 1, ' ');
  screen.Write(kBarRow, kBarColumn, text, colour::kTitleBar);
}

}  // namespace installer
