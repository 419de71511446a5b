#include "issue/issue_menu.h"

#include "issue/item_launch.h"
#include "shared/shell_blocks.h"
#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"

namespace issue {

namespace dos = pc::dos;

namespace {
constexpr uint8_t kResidentEnd = 3;  // how a program ended, AH of 4Dh
constexpr uint8_t kMonochromeMode = 7;
}  // namespace

IssueMenu::IssueMenu(dos::ProcessContext& context, ShellService& service, MenuDescription menu,
                     const ShellSettings& settings, std::string folder)
    : context_(context),
      service_(service),
      menu_(std::move(menu)),
      layout_(LayOutMenu(menu_)),
      settings_(settings),
      folder_(std::move(folder)),
      screen_(context.machine),
      input_(context.machine) {
  if (pc::bios::GetVideoMode(context_.machine).mode == kMonochromeMode) text_mode_ = kMonochromeMode;
}

int IssueMenu::Run() {
  PrepareScreen();
  Redraw();
  for (;;) {
    MenuEvent event = input_.Wait();
    if (event.kind == MenuEvent::Kind::kClick) {
      if (std::optional<int> item = layout_.ItemAt(event.row, event.column)) {
        Choose(*item);
        Start(*item);
      } else if (event.row == menu_place::kHelpRow) {
        if (AskToLeave()) break;
      }
      continue;
    }
    uint8_t character = event.key & 0xFF;
    uint8_t scan = event.key >> 8;
    if (character == menu_key::kEscape) {
      if (AskToLeave()) break;
    } else if (character == menu_key::kEnter) {
      if (!layout_.items.empty()) Start(chosen_);
    } else if (layout_.items.empty()) {
      continue;
    } else if (event.key == menu_key::kUp) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kUp));
    } else if (event.key == menu_key::kDown || character == menu_key::kTab) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kDown));
    } else if (character == 0 && scan == menu_key::kShiftTabScan) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kUp));
    } else if (event.key == menu_key::kLeft) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kLeft));
    } else if (event.key == menu_key::kRight) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kRight));
    } else if (event.key == menu_key::kHome || event.key == menu_key::kPgUp) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kFirst));
    } else if (event.key == menu_key::kEnd || event.key == menu_key::kPgDn) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kLast));
    }
  }
  input_.HidePointer();
  pc::bios::SetVideoMode(context_.machine, text_mode_);
  return 0;
}

void IssueMenu::PrepareScreen() {
  pc::bios::SetVideoMode(context_.machine, text_mode_);
  pc::bios::SetCursorShape(context_.machine, 0x20, 0x00);  // no cursor on the menu
  input_.Reset();
}

void IssueMenu::Redraw(std::string_view problem) {
  input_.HidePointer();
  screen_.Draw(menu_, layout_, settings_.issue_number, layout_.items.empty() ? -1 : chosen_, problem);
  input_.ShowPointer();
}

void IssueMenu::Choose(int item) {
  if (item == chosen_) return;
  input_.HidePointer();
  screen_.Choose(menu_, layout_, chosen_, item);
  input_.ShowPointer();
  chosen_ = item;
}

void IssueMenu::Start(int item) {
  const PlacedItem& placed = layout_.items[item];
  Launch launch = LaunchFor(menu_.groups[placed.group].items[placed.index], folder_);
  std::optional<std::string> program = Locate(launch.program);
  if (!program) {
    Redraw();
    return;
  }
  input_.HidePointer();
  pc::bios::SetVideoMode(context_.machine, text_mode_);
  service_.SetItemTitle(launch.title);
  dos::Result<uint8_t> ran = launch.in_own_folder ? RunInFolder(*program, launch.tail)
                                                  : dos::Exec(context_, *program, launch.tail);
  std::string problem;
  if (!ran.ok()) {
    problem = "Cannot start " + *program + " (DOS error " + std::to_string(ran.error) + ")";
  } else if ((dos::ReturnCode(context_) >> 8) == kResidentEnd) {
    // A resident program has shown what it shows on installing: let it be read.
    screen_.DrawNotice(" " + launch.title + " stays in memory. Press any key for the menu.");
    input_.Reset();
    input_.Wait();
  }
  PrepareScreen();
  Redraw(problem);
}

bool IssueMenu::Exists(const std::string& path) { return dos::GetAttributes(context_, path).ok(); }

std::optional<std::string> IssueMenu::Locate(const std::string& program) {
  std::optional<std::string> other = OnOtherFloppy(program);
  if (Exists(program)) return program;
  if (settings_.drive_mode == shared::shared_block::kTwoDriveMode) {
    return other && Exists(*other) ? *other : program;
  }
  // One drive for both disks: the file may be on the disk that is not in.
  if (settings_.disk_swap != shared::shared_block::kDiskSwapOn || !other) return program;
  std::string name = program.substr(program.find_last_of(":\\") + 1);
  for (;;) {
    input_.HidePointer();
    screen_.DrawNotice(" Put the disk with " + name + " in drive " + program.substr(0, 2) +
                       " and press a key; Esc for the menu.");
    input_.ShowPointer();
    MenuEvent event = input_.Wait();
    if (event.kind == MenuEvent::Kind::kKey && (event.key & 0xFF) == menu_key::kEscape) return std::nullopt;
    if (Exists(program)) return program;
  }
}

dos::Result<uint8_t> IssueMenu::RunInFolder(const std::string& program, const std::string& tail) {
  const uint8_t drive = dos::CurrentDrive(context_);
  const dos::Result<std::string> directory = dos::CurrentDirectory(context_);
  std::string folder = FolderOf(program);
  if (folder.size() >= 2 && folder[1] == ':') {
    dos::SelectDrive(context_, static_cast<uint8_t>((folder[0] & ~0x20) - 'A'));
  }
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  if (!folder.empty()) dos::ChangeDirectory(context_, folder);
  dos::Result<uint8_t> ran = dos::Exec(context_, program, tail);
  dos::SelectDrive(context_, drive);
  if (directory.ok()) dos::ChangeDirectory(context_, "\\" + directory.value);
  return ran;
}

bool IssueMenu::AskToLeave() {
  input_.HidePointer();
  screen_.DrawQuestion();
  input_.ShowPointer();
  bool leave = false;
  for (;;) {
    MenuEvent event = input_.Wait();
    if (event.kind == MenuEvent::Kind::kClick) {
      int answer_row = menu_place::kQuestionTop + 3;
      auto on = [&](int column) {
        return event.row == answer_row && event.column >= column && event.column < column + menu_place::kAnswerWidth;
      };
      if (on(menu_place::kYesColumn)) leave = true;
      if (on(menu_place::kYesColumn) || on(menu_place::kNoColumn)) break;
      continue;
    }
    uint8_t character = event.key & 0xFF;
    if (character == 'y' || character == 'Y') {
      leave = true;
      break;
    }
    if (character == 'n' || character == 'N' || character == menu_key::kEscape) break;
  }
  if (!leave) Redraw();
  return leave;
}

}  // namespace issue
