#pragma once
// Printing the whole article on LPT1: 5 empty lines at the top of each page, up to 50 lines of
// text with a left margin of 5 blanks and at most 250 characters, a form feed after the 50th.
// The text is printed straight from the browser's page buffers, every byte but LF as it stands.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/program.h"
#include "viewer/text_browser.h"

namespace viewer {

// LPT1 opened once for writing at start-up and put into raw mode, so that DOS passes every byte,
// Ctrl-Z included. A write that fails ends the program with the run-time error report.
class PrinterOutput {
 public:
  explicit PrinterOutput(pc::dos::ProcessContext& context);
  void Write(std::string_view bytes);

 private:
  pc::dos::ProcessContext& context_;
  uint16_t handle_ = 0;
};

class ArticlePrinter {
 public:
  explicit ArticlePrinter(PrinterOutput& printer) : printer_(printer) {}

  // The article becomes the marked block (counting its lines on the way), is printed page by page
  // in file order, however little of it the page cache holds, and the view goes back to its top.
  void PrintArticle(TextBrowser& browser);

 private:
  void StartPrintedPage();
  void PrintBytes(std::span<const uint8_t> bytes);
  void EndLine();

  static constexpr size_t kMargin = 5;
  static constexpr size_t kMaxLine = 255;
  static constexpr int kLinesPerPage = 50;

  PrinterOutput& printer_;
  std::string printer_line_;
  int printed_lines_ = 0;
};

}  // namespace viewer
