#include "issue/issue_menu.h"

#include "issue/item_launch.h"
#include "issue/program_start.h"
#include "kit/key.h"
#include "kit/keyboard.h"

namespace issue {

namespace dos = pc::dos;

namespace {
constexpr uint8_t kColourMode = 3;
constexpr uint8_t kMonochromeMode = 7;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kAbortAnswer = 2, kFailAnswer = 3;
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
      // Its code just past the shell's service, in the menu's own block.
      critical_hook_(context, kCriticalErrorVector, service.handler() + ShellService::kAreaSize,
                     [this](pc::Registers& regs) { OnCriticalError(regs); }) {
  text_mode_ = screen_.writer().monochrome() ? kMonochromeMode : kColourMode;
}

kit::KeyOrMouse IssueMenu::NextInput() {
  for (;;) {
    kit::KeyOrMouse input = kit::ReadKeyOrButton(context_.machine, Pointer());
    if (input.key != kit::mouse_code::kRightPressed) return input;
  }
}

int IssueMenu::Run() {
  PrepareScreen();
  Redraw();
  for (;;) {
    kit::KeyOrMouse input = NextInput();
    if (input.cell) {  // a left press
      if (std::optional<int> item = layout_.ItemAt(*input.cell)) {
        Choose(*item);
        Start(*item);
      } else if (input.cell->row == menu_place::kHelpRow) {
        if (AskToLeave()) break;
      }
      continue;
    }
    const kit::Key key = input.key;
    if (key == kit::key::kEsc) {
      if (AskToLeave()) break;
      continue;
    }
    if (layout_.items.empty()) continue;
    if (key == kit::key::kEnter) {
      Start(chosen_);
    } else if (key == kit::key::kUp || key == kit::key::kShiftTab) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kUp));
    } else if (key == kit::key::kDown || key == kit::key::kTab) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kDown));
    } else if (key == kit::key::kLeft) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kLeft));
    } else if (key == kit::key::kRight) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kRight));
    } else if (key == kit::key::kHome || key == kit::key::kPgUp) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kFirst));
    } else if (key == kit::key::kEnd || key == kit::key::kPgDn) {
      Choose(MoveChoice(layout_, chosen_, MenuMove::kLast));
    } else if (key.is_character() && key.character() > ' ' && key.character() < 0x7F) {
      Choose(NextWithLetter(menu_, layout_, chosen_, static_cast<char>(key.character())));
    }
  }
  GiveUpMouse();
  screen_.writer().SetVideoMode(text_mode_);
  return 0;
}

void IssueMenu::TakeMouse() {
  // One Mouse for the whole menu, so that its code block stays below every program started.
  if (mouse_) {
    mouse_->Reset();
  } else {
    mouse_.emplace(context_);
  }
  if (!mouse_->present()) return;
  mouse_->InstallHandler();
  mouse_->Show();
}

void IssueMenu::PrepareScreen() {
  screen_.writer().SetVideoMode(text_mode_);
  screen_.writer().HideCursor();
  TakeMouse();
}

void IssueMenu::Redraw(std::string_view problem) {
  kit::PointerHidden hidden(Pointer());
  screen_.Draw(menu_, layout_, settings_.issue_number, layout_.items.empty() ? -1 : chosen_,
               problem);
}

void IssueMenu::Choose(int item) {
  if (item == chosen_) return;
  kit::PointerHidden hidden(Pointer());
  screen_.Choose(menu_, layout_, chosen_, item);
  chosen_ = item;
}

void IssueMenu::OnCriticalError(pc::Registers& regs) {
  const bool own = dos::GetPsp(context_) == context_.psp;
  if (own && given_up_) {
    // The user gave this start up already: the calls that follow fail without asking again.
    regs.set_al(kFailAnswer);
    return;
  }
  critical_hook_.Chain(regs);
  if (!own) return;
  given_up_ = regs.al() == kAbortAnswer || regs.al() == kFailAnswer;
  if (regs.al() == kAbortAnswer) {
    aborted_ = true;
    regs.set_al(kFailAnswer);
  }
}

void IssueMenu::Start(int item) {
  const PlacedItem& placed = layout_.items[item];
  Launch launch = LaunchFor(menu_.groups[placed.group].items[placed.index], folder_);
  aborted_ = given_up_ = false;
  std::optional<std::string> program = Locate(launch.program);
  if (!program || aborted_) {
    Redraw();
    return;
  }
  GiveUpMouse();
  screen_.writer().SetVideoMode(text_mode_);
  service_.SetItemTitle(launch.title);
  // A program item runs in its own folder; the DOS prompt where the menu is (the disk in the
  // drive), whatever the user then changes at it, and without the shell's service, so that
  // programs started from it run as from DOS.
  const RunWatch watch(service_);
  dos::Result<uint8_t> ran =
      IsCommandInterpreter(*program) ? RunDosPrompt(context_, service_, *program, launch.tail)
      : launch.in_own_folder         ? RunInOwnFolder(context_, *program, launch.tail)
                                     : dos::Exec(context_, *program, launch.tail);
  std::string problem;
  if (!ran.ok()) {
    if (!aborted_)
      problem = "Cannot start " + *program + " (DOS error " + std::to_string(ran.error) + ")";
  } else {
    std::string notice;
    if (StayedResident(context_)) {
      // A resident program has shown what it shows on installing: let it be read.
      notice = " " + launch.title + " stays in memory. Press any key for the menu.";
    } else if (!IsCommandInterpreter(*program) &&
               (ran.value != 0 || watch.LeftTextToRead(context_))) {
      // A program that ended with a code has said why on its screen (a run-time error, a full
      // disk, or only that the notepad is already in memory), and one that ended with 0 may have
      // left a message standing all the same: the menu would paint over it at once. The notice
      // lets it be read and judges nothing, since not every such code is a failure. The command
      // interpreter's code is only that of the last command the user typed before leaving it, and
      // its screen is what the user saw before typing EXIT.
      notice = " " + launch.title + " has finished. Press any key for the menu.";
    }
    if (!notice.empty()) {
      screen_.DrawNotice(notice);
      TakeMouse();
      NextInput();
      GiveUpMouse();
    }
  }
  PrepareScreen();
  Redraw(problem);
}

std::optional<std::string> IssueMenu::Locate(const std::string& program) {
  return LocateProgram(context_, settings_, program, [this](const std::string& request) {
    if (aborted_) return false;
    // Over the whole menu again: DOS may have asked "Abort, Retry, Fail?" over it.
    Redraw();
    {
      kit::PointerHidden hidden(Pointer());
      screen_.DrawNotice(" " + request + "; Esc for the menu.");
    }
    return NextInput().key != kit::key::kEsc;
  });
}

bool IssueMenu::AskToLeave() {
  {
    kit::PointerHidden hidden(Pointer());
    screen_.OpenQuestion();
  }
  bool leave = false;
  for (;;) {
    kit::KeyOrMouse input = NextInput();
    if (input.cell) {
      const pc::Point cell = *input.cell;
      auto on = [&](int column) {
        return cell.row == menu_place::kAnswerRow && cell.column >= column &&
               cell.column < column + menu_place::kAnswerWidth;
      };
      if (on(menu_place::kYesColumn)) leave = true;
      if (on(menu_place::kYesColumn) || on(menu_place::kNoColumn)) break;
      continue;
    }
    const kit::Key key = input.key.Upper();
    if (key == kit::key::Char('Y')) {
      leave = true;
      break;
    }
    if (key == kit::key::Char('N') || key == kit::key::kEsc) break;
  }
  kit::PointerHidden hidden(Pointer());
  screen_.CloseQuestion();
  return leave;
}

}  // namespace issue
