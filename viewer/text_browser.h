#pragma once
// The browser window: a read-only view of one file of any size through a fixed page cache,
// scrolled by lines and pages, with horizontal scrolling, a hex display, search, ten place
// markers, a marked block that can be written or printed, and a vertical scroll bar for the mouse.
// It is a window of the text-mode kit with a command processor over its key table.
//
// Positions are 64-bit byte offsets from 0 and line numbers 64-bit from 1, so that files past
// 2 GiB (and 4 GiB) show and count correctly.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/command_processor.h"
#include "kit/mouse.h"
#include "kit/screen_writer.h"
#include "kit/scroll_bar.h"
#include "kit/window.h"
#include "platform/dos/program.h"
#include "viewer/browser_colours.h"
#include "viewer/browser_commands.h"
#include "viewer/file_access.h"
#include "viewer/line_checkpoints.h"
#include "viewer/page_cache.h"
#include "viewer/text_scanner.h"

namespace viewer {

namespace browse_option {
inline constexpr uint16_t kHex = 0x01;
inline constexpr uint16_t kExpandTabs = 0x02;
inline constexpr uint16_t kStripHighBit = 0x04;
inline constexpr uint16_t kPageArrows = 0x08;  // the scroll bar's arrows move by pages
inline constexpr uint16_t kFileOpen = 0x10;
}  // namespace browse_option

// A line by its start and its number.
struct LinePlace {
  FilePos position = 0;
  int64_t line = 0;
};

// Asking the user for a text: the text holds the offered value and receives the answer; true when
// the user accepted it.
using EditTextProc =
    std::function<bool(uint16_t help, std::string_view prompt, std::array<uint8_t, 2> flags,
                       int max_length, std::string& text)>;
using EditNameProc =
    std::function<bool(uint16_t help, std::string_view prompt, std::array<uint8_t, 4> flags,
                       int max_length, std::string_view default_extension, std::string& name)>;

class TextBrowser {
 public:
  // No browser when the page cache cannot be had (`cache_bytes` below two records, or above what
  // is free). `text_area` is the text's rectangle; the frame starts as the one around it.
  static std::unique_ptr<TextBrowser> Create(pc::dos::ProcessContext& context,
                                             kit::ScreenWriter& screen, kit::Mouse* mouse,
                                             kit::Rect text_area, const ColourSet& colours,
                                             int64_t cache_bytes, int64_t largest_free);
  ~TextBrowser();

  // --- Setting up ---------------------------------------------------------------------------
  void SetFrame(kit::Rect frame);
  // On the frame's right edge, from `top` to `bottom`.
  void AddScrollBar(int top, int bottom, uint8_t slider, uint8_t track);
  bool AddCommand(Command command, kit::Key key) {
    return commands_.table().AddCommand(command, key);
  }
  void SetStatusProc(std::function<void(TextBrowser&)> proc) { status_proc_ = std::move(proc); }
  void SetEditTextProc(EditTextProc proc) { edit_text_proc_ = std::move(proc); }
  void SetEditNameProc(EditNameProc proc) { edit_name_proc_ = std::move(proc); }

  // --- The file -----------------------------------------------------------------------------
  void OpenFile(std::string_view name);
  void CloseFile();
  const std::string& file_name() const { return file_name_; }

  // --- Errors -------------------------------------------------------------------------------
  uint16_t TakeError();
  uint16_t pending_error() const { return pending_error_; }
  // Codes 10000-39999 (not multiples of 10000) are reported and cleared; the others stay pending
  // and end the command loop.
  void GotError(uint16_t code, std::string_view message);

  // --- Running --------------------------------------------------------------------------------
  std::string& search_text() { return search_text_; }        // at most 30 characters
  std::string& search_options() { return search_options_; }  // at most 5
  void FeedCommands(std::initializer_list<Command> commands) { commands_.FeedCommands(commands); }
  void FeedText(std::string text) { commands_.FeedText(std::move(text)); }
  void Process();
  Command last_command() const { return last_command_; }
  bool shown() const { return window_ && window_->is_open(); }
  // Puts back the screen beneath the window.
  void Erase();

  // --- What printing and the owner read --------------------------------------------------------
  FilePos last_pos() const { return last_pos_; }
  // The bytes of a page of the file, through the page cache; empty when it cannot be read.
  std::span<const uint8_t> PageBytes(PageNumber page);
  PageTable& page_table() { return pages_; }
  kit::ScreenWriter& screen() { return screen_; }
  pc::dos::ProcessContext& context() { return context_; }
  kit::Mouse* mouse() { return mouse_; }

  // The view, for tests and the status line.
  FilePos top_pos() const { return top_pos_; }
  int64_t top_line() const { return top_line_; }
  int64_t total_lines() const { return total_lines_; }
  int horiz_offset() const { return horiz_offset_; }
  uint16_t options() const { return options_; }

 private:
  TextBrowser(pc::dos::ProcessContext& context, kit::ScreenWriter& screen, kit::Mouse* mouse,
              kit::Rect text_area, const ColourSet& colours, PageTable pages);

  // Commands (browser_movement.cpp, browser_search.cpp, browser_marks.cpp, browser_mouse.cpp).
  // True when the command ends Process.
  bool Execute(Command command);
  void LineUp();
  void LineDown();
  void PageDown();
  void PageUp();
  void Top();
  void End(bool last_line_on_top);
  void ScrollLeft(int columns);
  void ScrollRight(int columns);
  void RightEnd();
  void CountLines();
  void GoToPosition(FilePos position);
  void ToggleHex();
  void ToggleStripHighBit();
  void Search(bool asking);
  void GoToLine(int64_t line);
  void AskLine();
  void SetMarker(int n);
  void JumpToMarker(int n);
  void BlockBegin();
  void BlockEndAfterTop();
  void BlockEndAfterWindow();
  void JumpTo(const LinePlace& place);
  void WriteBlock(bool to_printer);
  void OtherFile();
  bool MouseAction(Command command);

  // Lines of the current display mode (text or hex).
  bool hex() const { return (options_ & browse_option::kHex) != 0; }
  int bytes_per_line() const;
  FilePos Next(FilePos position);
  FilePos Prev(FilePos position);
  FilePos HexLineStart(FilePos position) const { return position - position % bytes_per_line(); }
  // Line n's start as forward counting from the file's start finds it, and its number (which is n
  // unless the file ends first).
  LinePlace CountedLine(int64_t line);
  // The forward line holding `position`, numbered; only for regular, counted files.
  LinePlace LineHolding(FilePos position);

  // Drawing (browser_drawing.cpp).
  void Show();
  void DrawContents();
  // Draws the line at `position` in `row`; in hex display it returns the position after it.
  FilePos DrawLine(int row, FilePos position);
  void UpdateSliders();
  int64_t BarValue(FilePos position) const;
  FilePos BarPosition(int64_t value) const;
  uint8_t Colour(int pair) const { return screen_.Choose(colours_[static_cast<size_t>(pair)]); }
  int rows() const { return text_area_.height(); }
  int width() const { return text_area_.width(); }

  // The status procedure: before each command, and while a command works.
  void ResetStatusRefresh();
  void StatusRefresh(bool forced);
  void CallStatus();

  // Asking for texts: a literal text queued ahead of the keys answers first.
  bool AskText(uint16_t help, std::string_view prompt, std::array<uint8_t, 2> flags, int max_length,
               std::string& text);
  bool AskName(uint16_t help, std::string_view prompt, std::array<uint8_t, 4> flags, int max_length,
               std::string& name);

  TextScanner& scanner();
  void ResetScanner();
  kit::Key ReadKeyOrMouse();

  pc::dos::ProcessContext& context_;
  kit::ScreenWriter& screen_;
  kit::Mouse* mouse_;
  kit::Rect text_area_;
  kit::Rect frame_;
  ColourSet colours_;
  std::optional<kit::Window> window_;
  std::optional<kit::VerticalScrollBar> scroll_bar_;
  kit::CommandProcessor commands_;
  kit::MouseEvent last_mouse_{};

  PageTable pages_;
  std::unique_ptr<DosArticleFile> file_;
  EmptyArticleFile no_file_;
  std::string file_name_;
  std::optional<TextScanner> scanner_;
  uint8_t line_end_ = kCr;  // LF for a file without CRs (text_scanner.h)
  LineCheckpoints checkpoints_;
  bool regular_ = false;  // counted, and every LF follows a CR

  static constexpr int kMaxHorizOffset = 999;
  uint16_t options_ = browse_option::kExpandTabs | browse_option::kPageArrows;
  uint8_t char_mask_ = 0xFF;
  uint8_t printer_number_ = 1;
  std::string default_extension_;
  std::function<void(TextBrowser&)> status_proc_;
  EditTextProc edit_text_proc_;
  EditNameProc edit_name_proc_;
  std::string search_text_;
  std::string search_options_;

  FilePos last_pos_ = 0;
  FilePos top_pos_ = 0;
  int64_t top_line_ = 0;
  FilePos bottom_pos_ = 0;
  std::optional<FilePos> found_pos_;
  int64_t total_lines_ = 0;
  int64_t other_total_ = 0;
  int horiz_offset_ = 0;
  std::array<std::optional<LinePlace>, 10> markers_;
  LinePlace block_begin_, block_end_;
  bool block_visible_ = false;

  uint16_t pending_error_ = 0;
  Command last_command_ = 0;
  bool refreshed_ = false;
  int disk_reads_ = 0;
};

}  // namespace viewer
