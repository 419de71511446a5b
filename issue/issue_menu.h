#pragma once
// The issue menu: the items of MENU.TXT on one screen, chosen with the cursor keys or the mouse
// and started with Enter or a click; after an item ends the menu comes back as it was. Esc asks
// before leaving.

#include <string>

#include "issue/menu_description.h"
#include "issue/menu_input.h"
#include "issue/menu_layout.h"
#include "issue/menu_screen.h"
#include "platform/dos/program.h"

namespace issue {

class ShellService;

class IssueMenu {
 public:
  // `folder` is the shell's own folder, where the item programs are found ("A:\").
  IssueMenu(pc::dos::ProcessContext& context, ShellService& service, MenuDescription menu, uint8_t issue_number,
            std::string folder);

  // Runs until the user leaves; the result is the exit code.
  int Run();

 private:
  void Redraw(std::string_view problem = {});
  void Choose(int item);
  void Start(int item);
  bool AskToLeave();
  void PrepareScreen();

  pc::dos::ProcessContext& context_;
  ShellService& service_;
  MenuDescription menu_;
  MenuLayout layout_;
  uint8_t issue_number_;
  std::string folder_;
  MenuScreen screen_;
  MenuInput input_;
  uint8_t text_mode_ = 3;
  int chosen_ = 0;
};

}  // namespace issue
