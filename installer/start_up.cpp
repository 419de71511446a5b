/*
 * Brings the installer up in stages, then hands control to the option loop. One Session on the
 * heap is passed from stage to stage and carries the shell link, screen, mouse, catalogue and
 * shared state. The order matters: the issue number read from the shell feeds the default
 * destination, and the catalogue has to be loaded before the program list is drawn.
 */
#include "installer/start_up.h"

#include "installer/boxes.h"
#include "installer/catalogue_file.h"
#include "installer/copy_program.h"
#include "installer/information_window.h"
#include "installer/install_issue.h"
#include "installer/main_options.h"
#include "installer/main_screen.h"
#include "installer/program_list.h"
#include "installer/session.h"
#include "platform/dos/dos_calls.h"

namespace installer {

namespace {
constexpr uint8_t kTextMode = 3;
constexpr uint8_t kTwoDriveMode = 2;
// The pointer is a diamond (04h) in dark red on black: screen mask 0, cursor mask 0404h.
constexpr uint16_t kPointerScreenMask = 0x0000, kPointerCursorMask = 0x0404;

void StartMouse(Session& session) {
  session.mouse = std::make_unique<kit::Mouse>(session.context);
  if (session.mouse->present()) session.mouse->InstallHandler();
}

// The information option is made current once, before the loop, so this function does not reset
// the choice between rounds. A result outside the three listed options clears running, which ends
// the loop.
void RunOptions(Session& session) {
  session.state.current_option = kInformationOption;
  while (session.state.running) {
    switch (MainOptions(session)) {
      case kInformationOption: InformationLoop(session); break;
      case kCopyOption: CopySingleProgram(session); break;
      case kInstallOption: InstallIssue(session); break;
      default: session.state.running = false; break;
    }
  }
}
}  // namespace

int RunInstaller(pc::dos::ProcessContext& context) {
  // The tables and the screen writer live on the heap for the run.
  auto session = std::make_unique<Session>(context);
  // Checked before the video mode is set, so the message is written to the screen as it stood.
  if (!session->shell.LinkToShell(0)) {
    pc::dos::ConsoleWrite(context, "This program needs to be run from the LMN shell!\r\n");
    return 0;
  }
  InstallerState& state = session->state;
  state.issue_number = session->shell.ShellIssueNumber();
  if (session->shell.ShellDriveMode() == kTwoDriveMode)
    state.drives = TwoDrivesFrom(context.program_path);

  session->screen.SetVideoMode(kTextMode);
  StartMouse(*session);
  ShowMainScreen(*session);
  state.destination_path = DefaultDestination(state.issue_number);
  if (kit::Mouse* mouse = session->pointer())
    mouse->SetTextPointer(kPointerScreenMask, kPointerCursorMask);

  Outcome<Catalogue> catalogue = LoadCatalogue(context);
  // EndWithRuntimeError must not come back here: with an error held, std::get<Catalogue> below
  // would throw.
  if (auto* error = std::get_if<RuntimeError>(&catalogue)) EndWithRuntimeError(context, *error);
  session->catalogue = std::move(std::get<Catalogue>(catalogue));
  DrawProgramList(*session);

  RunOptions(*session);
  if (kit::Mouse* mouse = session->pointer()) mouse->RemoveHandler();
  return 0;
}

}  // namespace installer
