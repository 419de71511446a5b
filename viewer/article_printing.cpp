/*
 * Sends an article to the printer by driving the browser with fed commands and then reading its
 * page buffers. PrintBytes gathers bytes into one line buffer, EndLine sends it, and the line
 * count decides when a form feed and a new top margin go out. The line buffer and the count
 * outlast a call, so a line may run across two buffers.
 */
#include "viewer/article_printing.h"

#include "platform/dos/dos_calls.h"
#include "shared/runtime_error.h"

namespace viewer {

namespace dos = pc::dos;

namespace {
constexpr pc::FarPtr kOpenPlace{0x0000, 0x0146};
constexpr pc::FarPtr kWritePlace{0x0000, 0x0C2E};
constexpr uint16_t kRaw = 0x20;
constexpr uint16_t kShortWrite = 101;  // the bytes did not all go: a write fault
}  // namespace

PrinterOutput::PrinterOutput(dos::ProcessContext& context) : context_(context) {
  auto opened = dos::Open(context_, "LPT1", dos::open_mode::kWrite);
  if (!opened.ok()) shared::EndWithRuntimeError(context_, {opened.error, kOpenPlace});
  handle_ = opened.value;
  // If the device information cannot be read, printing goes on in the mode DOS gave. DOS wants the
  // high byte zero when it is set, so 80C0h goes back as 00E0h.
  if (auto info = dos::DeviceInfo(context_, handle_); info.ok()) {
    dos::SetDeviceInfo(context_, handle_, static_cast<uint16_t>((info.value & 0xFF) | kRaw));
  }
}

void PrinterOutput::Write(std::string_view bytes) {
  auto written = dos::Write(context_, handle_, bytes);
  if (!written.ok()) shared::EndWithRuntimeError(context_, {written.error, kWritePlace});
  // DOS can report success and still take fewer bytes than asked.
  if (written.value < bytes.size())
    shared::EndWithRuntimeError(context_, {kShortWrite, kWritePlace});
}

void ArticlePrinter::StartPrintedPage() {
  printer_.Write("\r\n\r\n\r\n\r\n\r\n");
  // The count is the number of the line being filled, so it passes 50 just when the 50th has been
  // sent.
  printed_lines_ = 1;
  printer_line_.assign(kMargin, ' ');
}

void ArticlePrinter::EndLine() {
  printer_line_ += "\r\n";
  printer_.Write(printer_line_);
  printer_line_.assign(kMargin, ' ');
  ++printed_lines_;
}

void ArticlePrinter::PrintBytes(std::span<const uint8_t> bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    for (; i < bytes.size() && bytes[i] != kLf; ++i) {
      // The limit includes the 5 blanks of the margin. Bytes beyond it are dropped up to the next
      // LF, not wrapped.
      if (printer_line_.size() < kMaxLine) printer_line_.push_back(static_cast<char>(bytes[i]));
    }
    if (i < bytes.size()) {
      EndLine();
      ++i;
    }
    if (printed_lines_ > kLinesPerPage) {
      printer_.Write("\f");
      StartPrintedPage();
    }
  }
}

void ArticlePrinter::PrintArticle(TextBrowser& browser) {
  using namespace command;
  // The order matters: the block begins at the top, and only after the jump to the end does the
  // window's last line close it over the whole article.
  browser.FeedCommands({kTop, kBlockBegin, kEnd, kBlockEndAfterWindow, kQuit});
  browser.Process();
  if (browser.pending_error() == 0 && browser.last_pos() >= 0 && !browser.PageBytes(0).empty()) {
    StartPrintedPage();
    // Page by page in file order: pages the cache no longer holds are read again, so an article
    // larger than the cache prints whole and in order.
    const PageNumber last_page = static_cast<PageNumber>(browser.last_pos() / kPageSize);
    // Starting as LF means that no stray line is sent when not one page could be read.
    uint8_t last_byte = kLf;
    for (PageNumber page = 0; page <= last_page; ++page) {
      std::span<const uint8_t> bytes = browser.PageBytes(page);
      if (bytes.empty()) break;  // reported by the browser
      PrintBytes(bytes);
      last_byte = bytes.back();
    }
    // A last line without a line break is printed too.
    if (last_byte != kLf) {
      EndLine();
      if (printed_lines_ > kLinesPerPage) {
        printer_.Write("\f");
        StartPrintedPage();
      }
    }
  }
  // This runs even when nothing was printed. The block still begins at the top, so it now shrinks
  // to the first line.
  browser.FeedCommands({kTop, kBlockEndAfterTop, kQuit});
  browser.Process();
}

}  // namespace viewer
