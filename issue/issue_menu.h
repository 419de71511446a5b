#pragma once
// The issue menu: the items of MENU.TXT on one screen, chosen with the cursor keys or the mouse
// and started with Enter or a click; after an item ends the menu comes back as it was. Esc asks
// before leaving. An item's program file that is not in the shell's folder is looked for on the
// other drive when the issue's disks are in two drives, and asked for (put the disk in, press a
// key) when they share one drive.

#include <optional>
#include <string>

#include "issue/menu_description.h"
#include "issue/menu_layout.h"
#include "issue/menu_screen.h"
#include "issue/shell_service.h"
#include "kit/input.h"
#include "kit/mouse.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/vector_hook.h"

namespace issue {

class IssueMenu {
 public:
  // `folder` is the shell's own folder, where the item programs are found ("A:\").
  IssueMenu(pc::dos::ProcessContext& context, ShellService& service, MenuDescription menu,
            const ShellSettings& settings, std::string folder);

  // Runs until the user leaves; the result is the exit code.
  int Run();

 private:
  // A key, or a press of the left button with the pointer's cell.
  kit::KeyOrMouse NextInput();
  void PrepareScreen();
  void Redraw(std::string_view problem = {});
  void Choose(int item);
  void Start(int item);
  bool AskToLeave();
  std::optional<std::string> Locate(const std::string& program);
  // DOS's "Abort, Retry, Fail?" for a call of the menu's own (a missing disk while it looks for an
  // item's program): Abort would end the menu, and with it the issue, so it gives up the start
  // instead (the call fails) and the menu comes back. A program the menu started answers for
  // itself: Abort ends that program.
  void OnCriticalError(pc::Registers& regs);
  // The mouse is given up while an item runs (the item resets the driver and has it to itself)
  // and taken again when the menu comes back.
  void TakeMouse();
  void GiveUpMouse() {
    if (mouse_) mouse_->RemoveHandler();
  }
  kit::Mouse* Pointer() { return mouse_ ? &*mouse_ : nullptr; }

  pc::dos::ProcessContext& context_;
  ShellService& service_;
  MenuDescription menu_;
  MenuLayout layout_;
  ShellSettings settings_;
  std::string folder_;
  MenuScreen screen_;
  std::optional<kit::Mouse> mouse_;
  uint8_t text_mode_ = 3;
  int chosen_ = 0;
  bool aborted_ = false;   // Abort was answered to a critical error of the menu's own
  bool given_up_ = false;  // Abort or Fail was: the start's later calls fail without asking
  pc::dos::VectorHook critical_hook_;
};

}  // namespace issue
