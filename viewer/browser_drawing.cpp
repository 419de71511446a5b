// Drawing the browser: the window's rows from the top line down, each line in text or hex
// display with its marker digit, and the scroll bar's slider.

#include <algorithm>
#include <string>

#include "viewer/text_browser.h"

namespace viewer {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Columns 1 to width + offset of a text line from `position`: up to its line end or the end of the
// file, tabs expanded to stops at columns 9, 17, 25, ... when asked, 1Ah shown blank.
std::string TextLine(TextScanner& scanner, FilePos position, int columns, bool expand_tabs) {
  // Starting from blanks lets a tab just move the column, and a short line comes back already
  // padded.
  std::string line(static_cast<size_t>(columns), ' ');
  int column = 1;
  // One call may give only part of the line, so the loop asks again from where the last bytes
  // ended.
  for (FilePos at = position; at <= scanner.last_pos() && column <= columns;) {
    auto bytes = scanner.From(at);
    if (bytes.empty()) break;
    for (uint8_t raw : bytes) {
      // The mask comes before the comparisons, so with 7Fh a byte 89h counts as a tab.
      uint8_t b = raw & scanner.mask();
      if (b == scanner.line_end()) return line;
      if (b == '\t' && expand_tabs) {
        // From column 3, (3 + 7) & ~7 is 8, which gives 9; from column 9 it gives 17.
        column = ((column + 7) & ~7) + 1;
      } else {
        line[static_cast<size_t>(column - 1)] = static_cast<char>(b == 0x1A ? ' ' : b);
        ++column;
      }
      // A tab can jump past the last column, and the next byte would then be stored outside the
      // string.
      if (column > columns) return line;
    }
    at += static_cast<FilePos>(bytes.size());
  }
  return line;
}

}  // namespace

// The window opens first because DrawContents returns at once while it is not shown.
void TextBrowser::Show() {
  window_->Open();
  DrawContents();
  if (scroll_bar_) scroll_bar_->Draw(screen_);
}

void TextBrowser::DrawContents() {
  if (!shown()) return;
  kit::PointerHidden hidden(mouse_);
  FilePos position = hex() ? HexLineStart(top_pos_) : top_pos_;
  for (int row = text_area_.top; row <= text_area_.bottom; ++row) {
    // LineUp and LineDown step this position along instead of walking the whole window again.
    if (row == text_area_.bottom) bottom_pos_ = position;
    FilePos after = DrawLine(row, position);
    // DrawLine moves on only in hex display; for text it returns the position it was given, so
    // Next has to find the following line.
    position = hex() ? after : Next(position);
  }
  UpdateSliders();
}

FilePos TextBrowser::DrawLine(int row, FilePos position) {
  std::optional<int> marker;
  // When two markers share a line, the higher digit shows.
  for (int n = 9; n >= 0 && !marker; --n) {
    if (markers_[static_cast<size_t>(n)] && markers_[static_cast<size_t>(n)]->position == position)
      marker = n;
  }
  int pair = colour_pair::kText;
  // A search match wins over the block, and the line at the block's end is no longer part of it.
  if (found_pos_ == position) pair = colour_pair::kSearchMatch;
  else if (block_visible_ && block_begin_.position <= position && position < block_end_.position)
    pair = colour_pair::kBlock;

  std::string line;
  FilePos after = position;
  if (!hex()) {
    if (position <= last_pos_) {
      line = TextLine(scanner(), position, horiz_offset_ + width(),
                      options_ & browse_option::kExpandTabs);
      // With an offset of 10 and a width of 80, 90 columns were built and the first 10 go.
      line.erase(0, static_cast<size_t>(horiz_offset_));
    }
  } else {
    // The last character column sets the length: 60 + 15 is 75 for 16 bytes, and 33 + 7 is 40 for
    // 8.
    const int per_line = bytes_per_line();
    const int length = per_line == 16 ? 75 : 40;
    if (position <= last_pos_ && horiz_offset_ < length) {
      line.assign(static_cast<size_t>(length), ' ');
      const int digits = per_line == 16 ? 6 : 5;
      // The highest digit comes first: with 5 digits, position 1A30h is shifted by 16, 12, 8, 4
      // and 0 and reads 01A30.
      for (int d = 0; d < digits; ++d)
        line[static_cast<size_t>(d)] = kHexDigits[(position >> (4 * (digits - 1 - d))) & 0xF];
      const int hex_column = per_line == 16 ? 10 : 8, char_column = per_line == 16 ? 60 : 33;
      for (int k = 0; k < per_line && after <= last_pos_; ++k, ++after) {
        // The digits show the byte as it is in the file; the mask touches only the character
        // column.
        uint8_t raw = scanner().Raw(after);
        if (scanner().failed()) break;
        line[static_cast<size_t>(hex_column - 1 + 3 * k)] = kHexDigits[raw >> 4];
        line[static_cast<size_t>(hex_column + 3 * k)] = kHexDigits[raw & 0xF];
        uint8_t shown = raw;
        // With mask 7Fh, C1h shows as A, and 8Ah becomes 0Ah and shows as a dot.
        if (char_mask_ != 0xFF) {
          uint8_t masked = raw & char_mask_;
          shown = masked >= 0x20 && masked <= 0x7E ? masked : '.';
        }
        line[static_cast<size_t>(char_column - 1 + k)] = static_cast<char>(shown);
      }
      line.erase(0, static_cast<size_t>(horiz_offset_));
    }
  }
  // Cutting or padding to the full width overwrites whatever the row held before.
  line.resize(static_cast<size_t>(width()), ' ');

  kit::PointerHidden hidden(mouse_);
  if (marker) {
    screen_.Write(row, text_area_.left, std::string(1, static_cast<char>('0' + *marker)),
                  Colour(colour_pair::kMarkerDigit));
    screen_.Write(row, text_area_.left + 1, std::string_view(line).substr(1), Colour(pair));
  } else {
    screen_.Write(row, text_area_.left, line, Colour(pair));
  }
  return after;
}

void TextBrowser::UpdateSliders() {
  if (!scroll_bar_ || !shown()) return;
  // On the last line the slider takes the end of the file, since that line may start well before
  // it. An uncounted total is 0 and matches no line.
  scroll_bar_->SetValue(
      static_cast<int32_t>(BarValue(top_line_ == total_lines_ ? last_pos_ : top_pos_)));
  kit::PointerHidden hidden(mouse_);
  scroll_bar_->Draw(screen_);
}

}  // namespace viewer
