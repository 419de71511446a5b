/*
 * Runs one reading session, from the command tail to the exit code. The file name comes from the
 * tail; the title and issue number come from the shell when it is present, otherwise the name
 * serves as title. Once the screen is drawn and the file opened, control passes between the
 * browser's Process and the loop here, which prints or leaves according to the last command. The
 * browser's status callback holds the title, screen and mouse by reference, so the browser must go
 * before they do.
 */
#include "viewer/reader.h"

#include <memory>

#include "kit/critical_error_screen.h"
#include "kit/heap.h"
#include "kit/mouse.h"
#include "kit/screen_writer.h"
#include "platform/dos/dos_calls.h"
#include "shared/packed_screen.h"
#include "shared/shell_link.h"
#include "viewer/article_printing.h"
#include "viewer/reader_picture.h"
#include "viewer/text_browser.h"
#include "viewer/text_entry.h"

namespace viewer {

namespace dos = pc::dos;

namespace {

constexpr kit::Rect kTextArea{6, 14, 22, 74};
constexpr kit::Rect kFrame{5, 13, 22, 76};
constexpr kit::ColourPair kHeader{0x13, 0x0F};
constexpr kit::ColourPair kKeyLine{0x1E, 0x0F};
constexpr kit::ColourPair kPrintLabel{0x1C, 0x0F};
constexpr uint8_t kGoingBack = 0x4F;

// The fill comes first so that a pair not set below still has a visible colour, 07h.
ColourSet ReaderColours() {
  ColourSet colours;
  colours.fill({0x07, 0x07});
  colours[colour_pair::kText] = {0x70, 0x07};
  colours[colour_pair::kSearchMatch] = {0x70, 0x70};
  colours[colour_pair::kTitleBar] = {0x47, 0x07};
  colours[colour_pair::kScrollTrack] = {0x07, 0x07};
  colours[colour_pair::kScrollSlider] = {0x07, 0x07};
  colours[colour_pair::kScrollArrows] = {0x70, 0x07};
  colours[colour_pair::kBlock] = {0x70, 0x0F};
  colours[colour_pair::kMarkerDigit] = {0x0F, 0x70};
  colours[colour_pair::kMousePointer] = {0x4A, 0x70};
  return colours;
}

// The 63 blanks cover columns 14 to 76, the frame's width, so a shorter title leaves nothing of a
// longer one behind.
void ShowTitle(kit::ScreenWriter& screen, kit::Mouse* mouse, const std::string& title,
               uint8_t attribute) {
  kit::PointerHidden hidden(mouse);
  screen.Write(4, 14, kit::Repeat(' ', 63), attribute);
  screen.Write(4, 16, title, attribute);
}

void ShowHeader(kit::ScreenWriter& screen, uint16_t issue) {
  screen.Write(1, 2, "LUMENARY", screen.Choose(kHeader));
  if (issue > 0) screen.Write(1, 71, "ISSUE " + std::to_string(issue), screen.Choose(kHeader));
  screen.Write(25, 20, "PgUp, PgDn to move through text; ESC to quit.", screen.Choose(kKeyLine));
  screen.Write(21, 2, "P -", screen.Choose(kKeyLine));
  screen.Write(21, 6, "Print", screen.Choose(kPrintLabel));
}

}  // namespace

// The tail ` "MY FILE.TXT" X` gives `MY FILE.TXT`, and ` A.TXT X` gives `A.TXT`. With no closing
// quote the rest of the tail is taken, and a tail of blanks gives an empty name.
std::string FirstParameter(std::string_view tail) {
  size_t start = tail.find_first_not_of(" \t");
  if (start == std::string_view::npos) return "";
  // A name with blanks in it comes quoted.
  if (tail[start] == '"') {
    size_t close = tail.find('"', start + 1);
    return std::string(tail.substr(
        start + 1, close == std::string_view::npos ? std::string_view::npos : close - start - 1));
  }
  size_t end = tail.find_first_of(" \t", start);
  return std::string(
      tail.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

int RunReader(dos::ProcessContext& context, const ReaderSettings& settings) {
  pc::ProgramMachine& machine = context.machine;
  PrinterOutput printer(context);
  kit::ScreenWriter screen(machine);
  screen.SetVideoMode(3);

  shared::ShellLink shell(context);
  const bool shell_present = shell.LinkToShell(0);
  const std::string parameter = FirstParameter(context.command_tail);
  std::string title;
  uint16_t issue = 0;
  bool notice_section = false;
  if (shell_present) {
    title = shell.ShellItemTitle().substr(0, kMaxTitle);
    issue = shell.ShellIssueNumber();
    notice_section = parameter == "NOTICE.TXT" && title != "Noticeboard";
  } else {
    title = parameter.substr(0, kMaxTitle);
  }

  kit::Mouse mouse(context);
  // A write-protected disk or a failing printer (writing the block, printing) asks on the console.
  kit::ScreenKeptAtCriticalErrors screen_kept(context, screen, &mouse, context.CodeAddress());
  const ColourSet colours = ReaderColours();
  // With 25 rows this holds back 12000 bytes of the largest block. The signed cast makes a heap
  // smaller than that come out negative instead of as a huge size.
  const int64_t cache_bytes =
      static_cast<int32_t>(kit::LargestFreeHeapBlock(machine) - 480 * screen.rows());
  std::unique_ptr<TextBrowser> browser = TextBrowser::Create(
      context, screen, &mouse, kTextArea, colours, cache_bytes, kit::LargestFreeHeapBlock(machine));
  if (!browser) {
    // A failing exit code: the issue's menu then keeps the message on the screen until a key.
    dos::ConsoleWrite(context, "Insufficient memory\r\n");
    return kExitInsufficientMemory;
  }
  browser->SetFrame(kFrame);
  // Rows 6 to 22, the same as the text area, since the frame's top row 5 belongs to the border.
  browser->AddScrollBar(kFrame.top + 1, kFrame.bottom, 0xB2, 0xB0);
  browser->AddCommand(reader_command::kExit, kit::key::kEsc);
  browser->AddCommand(reader_command::kExit, kit::key::Alt('X'));
  browser->AddCommand(reader_command::kPrint, kit::Key::Character('P'));
  browser->AddCommand(reader_command::kPrint, kit::Key::Character('p'));
  browser->AddCommand(command::kHex, kit::key::Alt('H'));
  const kit::ColourPair title_colours = colours[colour_pair::kTitleBar];
  browser->SetStatusProc(
      [&](TextBrowser&) { ShowTitle(screen, &mouse, title, screen.Choose(title_colours)); });
  if (settings.text_entry) InstallTextEntry(*browser);
  if (mouse.present()) {
    mouse.InstallHandler();
    mouse.SetTextPointer(
        0, static_cast<uint16_t>((screen.Choose(colours[colour_pair::kMousePointer]) << 8) + 0x04));
  }

  shared::ShowPackedScreen(machine, kReaderPicture);
  shared::CopyPictureTo(machine, screen.segment());  // seen on a monochrome adapter too
  // The header must follow the picture, which would cover it. The pointer is shown only afterwards
  // because these writes, unlike ShowTitle, do not hide it.
  ShowHeader(screen, issue);
  if (mouse.present()) mouse.Show();

  browser->OpenFile(parameter);
  // Only the error from opening is kept: it decides whether the command loop runs and what the
  // exit code is, so a later command's error leaves the exit code alone.
  const uint16_t error = browser->TakeError();
  if (notice_section) {
    browser->search_text() = title.substr(0, kMaxSectionSearch);
    browser->search_options() = "GU";
    // The quit queued behind the search ends this Process call, so the command loop below starts
    // at the section found.
    browser->FeedCommands({command::kFindAgain, command::kQuit});
    browser->Process();
  }

  if (error == 0) {
    ArticlePrinter article_printer(printer);
    // Process also returns for commands that mean nothing here, such as a right click; the loop
    // then simply enters it again. Printing stays in the loop too, and only exit or an error
    // leaves it.
    for (;;) {
      browser->Process();
      Command last = browser->last_command();
      if (last == reader_command::kExit || last == command::kError) break;
      if (last == reader_command::kPrint) article_printer.PrintArticle(*browser);
    }
  }

  browser->CloseFile();
  if (browser->shown()) {
    kit::PointerHidden hidden(&mouse);
    browser->Erase();
  } else {
    dos::ConsoleWrite(context, "No matching files found\r\n");
  }
  browser.reset();
  mouse.Hide();
  if (shell_present) screen.Write(14, 27, "One moment - going back to menu.. ", kGoingBack);
  else screen.Clear(0x07);
  return error == 0 ? 0 : kExitCannotShow;
}

}  // namespace viewer
