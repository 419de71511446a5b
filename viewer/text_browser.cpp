/*
 * Shows one article file in a window and turns keys and mouse clicks into movement through it.
 * OpenFile resets the reading state and builds a scanner over the cached pages; Process then
 * loops, calling the status procedure, taking a command and executing it until one ends the
 * session. Errors from any depth go through GotError into pending_error_, which Process checks
 * around each command and which stays set until TakeError collects it or another error or reset of
 * the code replaces it.
 */
#include "viewer/text_browser.h"

#include <algorithm>
#include <climits>

#include "kit/input.h"
#include "kit/sound.h"

namespace viewer {

namespace dos = pc::dos;

std::unique_ptr<TextBrowser> TextBrowser::Create(dos::ProcessContext& context,
                                                 kit::ScreenWriter& screen, kit::Mouse* mouse,
                                                 kit::Rect text_area, const ColourSet& colours,
                                                 int64_t cache_bytes, int64_t largest_free) {
  // Without room for the page table there is no browser: the caller gets null and must check for
  // it.
  std::optional<PageTable> pages = PageTable::Create(cache_bytes, largest_free);
  if (!pages) return nullptr;
  return std::unique_ptr<TextBrowser>(
      new TextBrowser(context, screen, mouse, text_area, colours, std::move(*pages)));
}

TextBrowser::TextBrowser(dos::ProcessContext& context, kit::ScreenWriter& screen, kit::Mouse* mouse,
                         kit::Rect text_area, const ColourSet& colours, PageTable pages)
    : context_(context),
      screen_(screen),
      mouse_(mouse && mouse->present() ? mouse : nullptr),
      text_area_(text_area),
      colours_(colours),
      commands_(kit::KeyTable(BrowserKeyTable(mouse_ != nullptr), kKeyTableRoom),
                [this] { return ReadKeyOrMouse(); }),
      pages_(std::move(pages)) {
  // The frame lies one cell outside the text area on every side.
  SetFrame({text_area.top - 1, text_area.left - 1, text_area.bottom + 1, text_area.right + 1});
}

TextBrowser::~TextBrowser() { CloseFile(); }

void TextBrowser::SetFrame(kit::Rect frame) {
  frame_ = frame;
  window_.reset();
  window_.emplace(screen_, frame_, Colour(colour_pair::kText),
                  kit::WindowFrame{kit::kBlankFrame, Colour(colour_pair::kText)});
}

void TextBrowser::AddScrollBar(int top, int bottom, uint8_t slider, uint8_t track) {
  kit::ScrollBarLook look;
  look.slider = slider;
  look.track = track;
  look.arrow_attribute = Colour(colour_pair::kScrollArrows);
  look.track_attribute = Colour(colour_pair::kScrollTrack);
  look.slider_attribute = Colour(colour_pair::kScrollSlider);
  // The bar takes the right column of the frame as it is now, so SetFrame comes before this. The
  // range is provisional until OpenFile or Process sets it from the file's size.
  scroll_bar_.emplace(frame_.right, top, bottom, look);
  scroll_bar_->SetRange(0, INT32_MAX);
}

kit::Key TextBrowser::ReadKeyOrMouse() {
  kit::KeyOrMouse input = kit::ReadKeyOrMouse(context_.machine, mouse_);
  // A plain key leaves last_mouse_ alone, so it holds the latest input that came with a cell.
  if (input.cell) last_mouse_ = {input.key, *input.cell};
  return input.key;
}

// --- The file ---------------------------------------------------------------------------------

void TextBrowser::OpenFile(std::string_view name) {
  CloseFile();
  // Everything is reset before the open is tried, so a failure leaves an empty article and not
  // positions from the file before.
  last_pos_ = top_pos_ = bottom_pos_ = 0;
  top_line_ = 0;
  found_pos_.reset();
  total_lines_ = other_total_ = 0;
  horiz_offset_ = 0;
  markers_ = {};
  block_begin_ = block_end_ = {};
  block_visible_ = false;
  char_mask_ = (options_ & browse_option::kStripHighBit) ? 0x7F : 0xFF;
  checkpoints_.Clear();
  regular_ = false;
  file_name_ = std::string(name);
  auto opened = DosArticleFile::Open(context_, name);
  if (!opened.ok()) return GotError(opened.error, "Unable to open file");
  file_ = std::move(opened.value);
  // Code 1000 stays pending in GotError, so the next Process ends at once with kError.
  if (file_->size() == 0) return GotError(1000, "File is empty");
  // The offset of the last byte, not the size: a file of 100 bytes gives 99.
  last_pos_ = file_->size() - 1;
  top_pos_ = 0;
  top_line_ = 1;
  pages_.Clear();
  // CR is provisional. The scanner takes its line end when it is built, so one scanner finds the
  // real one and a second is built to use it.
  line_end_ = kCr;
  ResetScanner();
  line_end_ = scanner_->FindLineEnd();
  ResetScanner();
  if (scroll_bar_) scroll_bar_->SetRange(0, static_cast<int32_t>(BarValue(last_pos_)));
  options_ |= browse_option::kFileOpen;
}

void TextBrowser::CloseFile() {
  // The scanner was built on *file_, so it goes before the file does.
  scanner_.reset();
  if (file_) file_->Close();  // an error in closing is of no interest
  file_.reset();
}

void TextBrowser::ResetScanner() {
  scanner_.reset();
  if (!file_) return;
  // The hooks bring the scanner's events back here: disk reads may refresh the status, and a
  // failed read leaves its code for Process to find.
  scanner_.emplace(
      pages_, *file_, char_mask_,
      ScanHooks{.page_from_disk = [this] { StatusRefresh(false); },
                .read_failed = [this](uint16_t error) { GotError(error, "Error reading file"); },
                .progress = [this] { CallStatus(); }},
      line_end_);
}

TextScanner& TextBrowser::scanner() {
  // No file: an empty article, so that drawing shows blank rows.
  if (!scanner_) scanner_.emplace(pages_, no_file_, char_mask_, ScanHooks{});
  return *scanner_;
}

std::span<const uint8_t> TextBrowser::PageBytes(PageNumber page) {
  // The cast comes before the multiplication, so the product is computed as a FilePos.
  return scanner().From(static_cast<FilePos>(page) * kPageSize);
}

// --- Errors -----------------------------------------------------------------------------------

uint16_t TextBrowser::TakeError() {
  uint16_t code = pending_error_;
  pending_error_ = 0;
  return code;
}

// Multiples of 10000, 0 among them, are stored without a beep. Of the rest, 10001 to 39999 beep
// and are then dropped, so reading goes on, while codes such as 1000 beep and stay pending, which
// ends Process.
void TextBrowser::GotError(uint16_t code, std::string_view message) {
  pending_error_ = code;
  if (code % 10000 == 0) return;
  // The kit's error procedure sounds the beep; the message is shown nowhere.
  if (code != 0) kit::ErrorBeep(context_.machine);
  if (code >= 10000 && code <= 39999) pending_error_ = 0;
}

// --- Running ------------------------------------------------------------------------------------

void TextBrowser::Process() {
  if (pending_error_) {
    last_command_ = command::kError;
    return;
  }
  ResetStatusRefresh();
  if (!shown()) Show();
  // Set again because a bar added after the file was opened still has its provisional range.
  if (scroll_bar_) scroll_bar_->SetRange(0, static_cast<int32_t>(BarValue(last_pos_)));
  screen_.HideCursor();
  FilePos seen_top = top_pos_;
  int seen_offset = horiz_offset_;
  for (;;) {
    ResetStatusRefresh();
    CallStatus();
    if (top_pos_ != seen_top || horiz_offset_ != seen_offset) {
      UpdateSliders();
      seen_top = top_pos_;
      seen_offset = horiz_offset_;
    }
    // An error raised by the status call or the sliders ends the loop before another key is waited
    // for.
    Command command = pending_error_ ? command::kError : commands_.NextCommand();
    if (scanner_) scanner_->Rearm();
    bool ends = command == command::kError || Execute(command);
    // An error during the command replaces it, so last_command_ tells the caller of the error and
    // not of the command that met it.
    if (pending_error_) command = command::kError, ends = true;
    if (ends) {
      last_command_ = command;
      break;
    }
  }
  CallStatus();
}

void TextBrowser::Erase() {
  if (window_) window_->Close();
}

void TextBrowser::ResetStatusRefresh() {
  refreshed_ = false;
  disk_reads_ = 0;
}

// Unforced calls come from disk reads: the first only counts, the second calls the status
// procedure, and later ones do nothing until ResetStatusRefresh. A command that needs one read
// therefore causes no extra status call.
void TextBrowser::StatusRefresh(bool forced) {
  if (refreshed_) return;
  if (!forced && ++disk_reads_ < 2) return;
  // Set before the call, so a disk read made by the status procedure does not call it again.
  refreshed_ = true;
  CallStatus();
}

void TextBrowser::CallStatus() {
  if (status_proc_ && shown()) status_proc_(*this);
}

// Text queued with the commands answers the question without a prompt, cut to max_length.
// Otherwise the prompt procedure decides, and with none set the answer is false, as if cancelled.
bool TextBrowser::AskText(uint16_t help, std::string_view prompt, std::array<uint8_t, 2> flags,
                          int max_length, std::string& text) {
  if (auto queued = commands_.TakeText()) {
    text = queued->substr(0, static_cast<size_t>(max_length));
    return true;
  }
  return edit_text_proc_ && edit_text_proc_(help, prompt, flags, max_length, text);
}

bool TextBrowser::AskName(uint16_t help, std::string_view prompt, std::array<uint8_t, 4> flags,
                          int max_length, std::string& name) {
  if (auto queued = commands_.TakeText()) {
    name = queued->substr(0, static_cast<size_t>(max_length));
    return true;
  }
  return edit_name_proc_ &&
         edit_name_proc_(help, prompt, flags, max_length, default_extension_, name);
}

// --- Lines of the display mode -------------------------------------------------------------------

int TextBrowser::bytes_per_line() const { return width() <= 50 && last_pos_ < 0x7FFF8 ? 8 : 16; }

// In hex mode the end is last_pos_ + 1: with 16 bytes a line and last_pos_ 20, 0 leads to 16 and
// 16 to 21.
FilePos TextBrowser::Next(FilePos position) {
  if (!hex()) return scanner().NextLine(position);
  position += bytes_per_line();
  return position > last_pos_ ? last_pos_ + 1 : position;
}

FilePos TextBrowser::Prev(FilePos position) {
  if (!hex()) return scanner().PrevLine(position);
  return position < bytes_per_line() ? 0 : position - bytes_per_line();
}

// Scales a position to the bar's 32-bit range by halving until last_pos_ fits. With last_pos_
// 5,000,000,000 the shift is 2, so position 4,000,000,000 becomes 1,000,000,000.
int64_t TextBrowser::BarValue(FilePos position) const {
  int shift = 0;
  while ((last_pos_ >> shift) > INT32_MAX) ++shift;
  return position >> shift;
}

// Undoes BarValue with the same shift, so last_pos_ must not have changed between them. The bits
// shifted out are lost: with a shift of 2 the result can lie up to 3 bytes before the original
// position.
FilePos TextBrowser::BarPosition(int64_t value) const {
  int shift = 0;
  while ((last_pos_ >> shift) > INT32_MAX) ++shift;
  return std::min<FilePos>(value << shift, last_pos_);
}

}  // namespace viewer
