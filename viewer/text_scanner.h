#pragma once
// Reading the article through the page cache: bytes, lines and line counts. A line starts at
// position 0 and after each line break, a CR (0Dh after masking) with one LF right after it if
// there is one; a lone LF breaks no line going forwards, while stepping back stops after any CR or
// LF. A file that holds no CR at all (no 0Dh byte, nor 8Dh), such as a Linux text file, has its
// lines ended by LF instead: the scanner's line end is then LF, and every rule above holds with
// the two bytes' roles swapped (no CR ever follows). A DOS file, with its CRs, reads exactly as
// before. Lines are found a page at a time (memchr and loops the compiler vectorises), never with
// a call per byte.

#include <cstdint>
#include <functional>
#include <span>

#include "viewer/file_access.h"
#include "viewer/line_checkpoints.h"
#include "viewer/page_cache.h"

namespace viewer {

inline constexpr uint8_t kCr = 0x0D;
inline constexpr uint8_t kLf = 0x0A;

struct ScanHooks {
  std::function<void()> page_from_disk;       // a page had to be read
  std::function<void(uint16_t)> read_failed;  // with the DOS error code
  std::function<void()> progress;             // long work: every kProgressPages pages it passes
};

struct LineCount {
  int64_t total_lines = 0;  // the number of the first line that starts at or after the last byte
  // Every LF follows a CR: stepping back then finds the same line starts as stepping forwards.
  bool regular = false;
};

class TextScanner {
 public:
  static constexpr int kReadAhead = 14;  // further pages read with a page of a forward scan
  static constexpr uint64_t kProgressPages = 256;

  TextScanner(PageTable& pages, ArticleFile& file, uint8_t mask, ScanHooks hooks,
              uint8_t line_end = kCr);

  // The line end a file's lines have: kLf when no byte of it is 0Dh or 8Dh, else kCr. Reads the
  // file until its first CR (all of it when it has none).
  uint8_t FindLineEnd();
  uint8_t line_end() const { return line_end_; }
  // The byte that belongs to the break when it comes right after the line end.
  uint8_t follower() const { return follower_; }

  FilePos last_pos() const { return last_pos_; }
  uint8_t mask() const { return mask_; }
  // A page read failed since the scanner was made; what it read after that is blank.
  bool failed() const { return failed_; }
  // A new command reads afresh.
  void Rearm() { failed_ = false; }

  // The file's bytes as read (unmasked) from `position` to the end of its page; empty past the
  // last byte or when the page cannot be read.
  std::span<const uint8_t> From(FilePos position);
  // The bytes of the page holding position - 1, from the page's start up to `position`.
  std::span<const uint8_t> Before(FilePos position);
  uint8_t Raw(FilePos position);
  // Masked; 00h past the last byte.
  uint8_t Byte(FilePos position) { return static_cast<uint8_t>(Raw(position) & mask_); }

  // Text display. Both start from a line start.
  FilePos NextLine(FilePos position);
  FilePos PrevLine(FilePos position);
  // Columns up to the line's end or the end of the file; an expanded tab counts to the next
  // multiple of 8.
  int64_t LineColumns(FilePos start, bool expand_tabs);

  // Line ends (masked) at positions from `from` up to, not including, `to`.
  int64_t CountBreaks(FilePos from, FilePos to);
  // The start of the forward line that holds `position`, looking back no further than `floor`
  // (a line start).
  FilePos LineStartOf(FilePos position, FilePos floor);
  // Counts the whole file's lines, remembering checkpoints.
  LineCount CountAll(LineCheckpoints& checkpoints);

  // One pass over the bytes from `from` to the end straight from the file, not through the page
  // cache, for work that reads much of the file once: `take` gets each run (unmasked) with its
  // position and returns false to stop. The pages passed and the reads are reported as reads
  // through the cache report them. False when a read failed (the failure is reported too).
  using RunTaker = std::function<bool(FilePos at, std::span<const uint8_t> run)>;
  bool Stream(FilePos from, const RunTaker& take);
  // The same going back from `end`: runs ending at `end`, then each before the last.
  bool StreamBack(FilePos end, const RunTaker& take);

  // Long loops of the caller report each page they pass.
  void PassedPage();

 private:
  const PageRecord* PageOf(FilePos position);
  // A page the scan reaches: reported once however many bytes of it are looked at.
  void EnterPage(PageNumber page);
  void ReadFailed(uint16_t error);

  PageTable& pages_;
  ArticleFile& file_;
  uint8_t mask_;
  ScanHooks hooks_;
  uint8_t line_end_;
  uint8_t follower_;
  FilePos last_pos_;
  bool failed_ = false;
  std::optional<PageNumber> last_loaded_;
  std::optional<PageNumber> current_;
  uint64_t pages_passed_ = 0;
};

}  // namespace viewer
