#include "issue/issue_shell_program.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "issue/issue_menu.h"
#include "issue/item_launch.h"
#include "issue/menu_description.h"
#include "issue/program_start.h"
#include "issue/shell_options.h"
#include "issue/shell_service.h"
#include "kit/key.h"
#include "kit/screen_writer.h"
#include "platform/dos/dos_calls.h"

namespace issue {

namespace dos = pc::dos;

namespace {

// A launcher's status for a bad option.
constexpr uint8_t kBadCommandLine = 2;
// As a Linux shell says of a command it found but could not run (2 is a bad option there).
constexpr uint8_t kProgramNotStarted = 126;
constexpr uint8_t kNoMenu = 3;
constexpr std::string_view kMenuFile = "MENU.TXT";
constexpr std::string_view kPlainDosPrompt = "Z:\\COMMAND.COM";
constexpr size_t kMenuTextSize = 32 * 1024;  // far more than one screen of items needs
constexpr uint8_t kClearedScreen = 0x07;

// The service lives just above the transfer buffer, inside the shell's own block.
pc::FarPtr ServiceArea(const dos::ProcessContext& context) {
  uint16_t after_buffer = static_cast<uint16_t>(context.transfer_buffer.segment +
                                                dos::ProcessContext::kTransferBufferSize / 16);
  return {after_buffer, 0};
}
static_assert(0x10 + dos::ProcessContext::kTransferBufferSize / 16 +
                  (ShellService::kAreaSize + 15) / 16 <=
              0x0130);

bool SameInAnyCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// The menu's items as the shell in `folder` would start them; none when MENU.TXT cannot be read.
std::vector<Launch> MenuLaunches(dos::ProcessContext& context, const std::string& folder) {
  std::vector<Launch> launches;
  const dos::Result<std::string> text =
      dos::ReadWholeFile(context, folder + std::string(kMenuFile), kMenuTextSize);
  if (!text.ok()) return launches;
  for (const MenuGroup& group : ParseMenuDescription(text.value).description.groups) {
    for (const MenuItem& item : group.items) {
      launches.push_back(LaunchFor(item, folder));
    }
  }
  return launches;
}

// The menu's program item for `program` (by its file name, which may be on either drive): only
// program items run in their own folder, and a reader's file is the user's to choose.
const Launch* ProgramItemFor(const std::vector<Launch>& menu, const std::string& program) {
  for (const Launch& launch : menu) {
    if (launch.in_own_folder && SameInAnyCase(FileNameOf(launch.program), FileNameOf(program)))
      return &launch;
  }
  return nullptr;
}

// How the menu starts `program` with `tail`: with no command line as its program item does (the
// notepad with its save folder); else with the title of the item that starts it so, or failing
// that the command line's first word, a file's name, as the viewer shows it when there is no
// shell.
Launch AsTheMenuStarts(const std::vector<Launch>& menu, const std::string& program,
                       std::string_view tail) {
  const std::string_view words = TrimBlanks(tail);
  if (words.empty()) {
    if (const Launch* item = ProgramItemFor(menu, program))
      return {program, item->tail, item->title};
  }
  for (const Launch& launch : menu) {
    if (SameInAnyCase(FileNameOf(launch.program), FileNameOf(program)) &&
        SameInAnyCase(TrimBlanks(launch.tail), words))
      return {program, std::string(tail), launch.title};
  }
  return {program, std::string(tail), std::string(words.substr(0, words.find_first_of(" \t")))};
}

// The menu's DOS prompt item, or the command interpreter's plain prompt when the menu has none.
Launch DosPromptOf(const std::vector<Launch>& menu) {
  for (const Launch& launch : menu)
    if (IsCommandInterpreter(launch.program)) return launch;
  return {std::string(kPlainDosPrompt), "", "DOS prompt"};
}

// Whether a program of the issue, linked to the shell and ending on its own with `exit_code`, left
// the screen it leaves for the menu, which says it goes back to one: the reader's at its end and
// after a file it could not show ("One moment - going back to menu..", "No matching files found"
// above it), the installer's with its "Return to Main Menu".
bool LeftForTheMenu(std::string_view program, uint8_t exit_code) {
  const std::string_view file = FileNameOf(program);
  if (SameInAnyCase(file, kViewerFile)) return exit_code == 0 || exit_code == kViewerCannotShow;
  return SameInAnyCase(file, kInstallerFile) && exit_code == 0;
}

int RunMenu(dos::ProcessContext& context, const ShellOptions& options) {
  const std::string folder = FolderOf(context.program_path);
  const std::string path = folder + std::string(kMenuFile);
  dos::Result<std::string> text = dos::ReadWholeFile(context, path, kMenuTextSize);
  if (!text.ok()) {
    dos::ConsoleWrite(context, "MENU: cannot read " + path + "\r\n");
    return kNoMenu;
  }
  MenuDescriptionResult parsed = ParseMenuDescription(text.value);
  if (!parsed.error.empty()) {
    dos::ConsoleWrite(context, "MENU: " + parsed.error + "\r\n");
    return kNoMenu;
  }
  ShellSettings settings = options.settings;
  if (!options.issue_number) settings.issue_number = parsed.description.issue_number;
  ShellService service(context.machine, ServiceArea(context), settings);
  IssueMenu menu(context, service, std::move(parsed.description), settings, folder);
  return menu.Run();
}

}  // namespace

int IssueShellProgram::Run(dos::ProcessContext& context) {
  ShellOptionsResult parsed = ParseShellOptions(context.command_tail);
  if (!parsed.error.empty()) {
    dos::ConsoleWrite(context, "MENU: " + parsed.error + "\r\n");
    return kBadCommandLine;
  }
  const ShellOptions& options = parsed.options;
  if (options.program.empty()) return RunMenu(context, options);
  ShellService service(context.machine, ServiceArea(context), options.settings);
  std::optional<std::string> program = LocateProgram(
      context, options.settings, options.program, [&context](const std::string& request) {
        dos::ConsoleWrite(context, request + "; Esc to give up.\r\n");
        uint8_t key = dos::ReadCharacter(context);
        if (key == 0) dos::ReadCharacter(context);  // an extended key's scan code
        return key != kit::key::kEsc.character();
      });
  if (!program) {
    dos::ConsoleWrite(context, "MENU: " + options.program + " not started: no disk was put in\r\n");
    return kProgramNotStarted;
  }
  const std::vector<Launch> menu = MenuLaunches(context, FolderOf(context.program_path));
  const Launch launch = AsTheMenuStarts(menu, *program, options.program_tail);
  service.SetItemTitle(options.item_title.empty() ? launch.title : options.item_title);
  const RunWatch watch(service);
  dos::Result<uint8_t> ran = IsCommandInterpreter(*program)
                                 ? RunDosPrompt(context, service, *program, launch.tail)
                                 : RunInOwnFolder(context, *program, launch.tail);
  if (ran.ok() && StayedResident(context)) {
    // Nothing could ever pop a resident program up if the PC ended now: the DOS prompt follows,
    // as the menu's item gives it, and EXIT there ends the PC.
    const Launch prompt = DosPromptOf(menu);
    const Launch* item = ProgramItemFor(menu, *program);
    dos::ConsoleWrite(context, (item ? item->title : std::string(FileNameOf(*program))) +
                                   " stays in memory; EXIT at the DOS prompt ends the PC.\r\n");
    service.SetItemTitle(prompt.title);
    ran = RunDosPrompt(context, service, prompt.program, prompt.tail);
  }
  if (!ran.ok()) {
    dos::ConsoleWrite(context, "MENU: cannot start " + *program + " (DOS error " +
                                   std::to_string(ran.error) + ")\r\n");
    return kProgramNotStarted;
  }
  // No menu comes to draw over a screen left for it: it is cleared, as the reader clears its own
  // when it runs without a shell (the host then says what was wrong with a file it could not
  // show). Anything else left standing (a message, DOS's question, callzone's /DC screen) stays.
  if (LeftForTheMenu(*program, ran.value) && watch.LinkedAndEndedOnItsOwn(context))
    kit::ScreenWriter(context.machine).Clear(kClearedScreen);
  return ran.value;
}

void AddIssueShell(dos::ProgramTable& programs) {
  programs.Add(kShellProgramFile, [] { return std::make_unique<IssueShellProgram>(); });
}

}  // namespace issue
