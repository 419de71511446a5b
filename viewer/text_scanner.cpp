/*
 * Finds line starts in both directions, measures lines and counts them. Single steps read through
 * the page cache by way of PageOf, From and Before, while passes over much of the file take their
 * pieces straight from it. Both routes report pages through EnterPage and errors through
 * ReadFailed. After a failure the cached reads give empty spans until Rearm, so the loops take an
 * empty span as the signal to stop.
 */
#include "viewer/text_scanner.h"

#include "viewer/byte_scan.h"

#include <algorithm>
#include <cstring>

namespace viewer {

namespace {

const uint8_t* FindCr(const uint8_t* from, const uint8_t* to, uint8_t mask, uint8_t line_end) {
  auto size = static_cast<size_t>(to - from);
  auto* cr = static_cast<const uint8_t*>(std::memchr(from, line_end, size));
  if (mask == 0xFF) return cr;
  // With the high bit stripped 8Dh ends a line too: whichever comes first.
  size_t before_cr = cr ? static_cast<size_t>(cr - from) : size;
  // Searching only the bytes before the plain hit keeps the earlier of the two. For 41h 8Dh 0Dh
  // the first search stops at index 2 and this one finds index 1.
  auto* high = static_cast<const uint8_t*>(std::memchr(from, line_end | 0x80, before_cr));
  return high ? high : cr;
}

}  // namespace

// The size is taken once, here. An empty file gives last_pos_ = -1, so loops running up to
// last_pos_ do not start.
TextScanner::TextScanner(PageTable& pages, ArticleFile& file, uint8_t mask, ScanHooks hooks,
                         uint8_t line_end)
    : pages_(pages),
      file_(file),
      mask_(mask),
      hooks_(std::move(hooks)),
      line_end_(line_end),
      follower_(line_end == kCr ? kLf : kCr),
      last_pos_(file.size() - 1) {}

uint8_t TextScanner::FindLineEnd() {
  for (FilePos at = 0; at <= last_pos_;) {
    auto bytes = From(at);
    if (bytes.empty()) break;
    // The fixed 7Fh mask, not mask_, makes 8Dh count as a CR even while the high bit is being
    // shown.
    if (FindCr(bytes.data(), bytes.data() + bytes.size(), 0x7F, kCr)) return kCr;
    at += static_cast<FilePos>(bytes.size());
  }
  // A file that could not be read whole keeps the DOS rule.
  return failed_ ? kCr : kLf;
}

const PageRecord* TextScanner::PageOf(FilePos position) {
  if (failed_ || position < 0 || position > last_pos_) return nullptr;
  auto page = static_cast<PageNumber>(position / kPageSize);
  EnterPage(page);
  uint64_t reads = pages_.reads();
  // Read ahead only when this page directly follows the last one asked for: page 7 after page 6
  // brings 14 more, while a jump or a repeat brings none.
  int ahead = last_loaded_ && *last_loaded_ + 1 == page ? kReadAhead : 0;
  uint16_t error = 0;
  const PageRecord* record = pages_.Load(file_, page, ahead, error);
  last_loaded_ = page;
  if (!record) {
    ReadFailed(error);
    return nullptr;
  }
  // A changed read counter tells a disk read from a cache hit, and only the former is reported.
  if (pages_.reads() != reads && hooks_.page_from_disk) hooks_.page_from_disk();
  return record;
}

void TextScanner::PassedPage() {
  if (++pages_passed_ % kProgressPages == 0 && hooks_.progress) hooks_.progress();
}

std::span<const uint8_t> TextScanner::From(FilePos position) {
  const PageRecord* record = PageOf(position);
  if (!record) return {};
  auto offset = static_cast<size_t>(position % kPageSize);
  // The end is counted from the page's start and capped by last_pos_: if the last byte is at
  // offset 9 of this page, at most 10 bytes count, whatever the record's length.
  auto end = static_cast<size_t>(
      std::min<FilePos>(record->length, last_pos_ + 1 - (position - static_cast<FilePos>(offset))));
  if (offset >= end) return {};
  return record->bytes().subspan(offset, end - offset);
}

std::span<const uint8_t> TextScanner::Before(FilePos position) {
  if (position <= 0) return {};
  const PageRecord* record = PageOf(std::min(position - 1, last_pos_));
  if (!record) return {};
  // Working from position - 1 means that a position on a page boundary yields the whole page
  // before it, not an empty span.
  FilePos page_start = (std::min(position - 1, last_pos_) / kPageSize) * kPageSize;
  auto end = static_cast<size_t>(std::min<FilePos>(position - page_start, record->length));
  return record->bytes().first(end);
}

uint8_t TextScanner::Raw(FilePos position) {
  auto bytes = From(position);
  return bytes.empty() ? 0 : bytes[0];
}

FilePos TextScanner::NextLine(FilePos position) {
  while (position <= last_pos_) {
    auto bytes = From(position);
    // An unreadable page acts as the end of the file, so a caller stepping line by line still
    // finishes.
    if (bytes.empty()) return last_pos_ + 1;
    const uint8_t* cr = FindCr(bytes.data(), bytes.data() + bytes.size(), mask_, line_end_);
    if (!cr) {
      position += static_cast<FilePos>(bytes.size());
      continue;
    }
    position += cr - bytes.data() + 1;
    // The follower may be the first byte of the next page, so it is fetched by position and not
    // from the span.
    if (position <= last_pos_ && Byte(position) == follower_) ++position;
    return position;
  }
  return position;
}

FilePos TextScanner::PrevLine(FilePos position) {
  if (position <= 0) return 0;
  FilePos at = std::min(position, last_pos_ + 1) - 1;
  // Steps back over the break that ends the previous line, follower first. In A CR LF B CR LF C,
  // from C at 6, `at` goes 5, 4, 3; the search then hits the LF at 2 and the result is 3.
  if (Byte(at) == follower_) --at;
  if (at <= 0) return 0;
  if (Byte(at) == line_end_) --at;
  // Back to the byte after the nearest CR or LF at or before `at`: in the page through the cache
  // first (most lines are short), then, for a long line, in large pieces straight from the file.
  FilePos end = at + 1;
  auto bytes = Before(end);
  if (bytes.empty()) return 0;
  if (const uint8_t* hit = FindLastBreakByte(bytes.data(), bytes.data() + bytes.size(), mask_)) {
    return end - static_cast<FilePos>(bytes.data() + bytes.size() - hit) + 1;
  }
  // Stays 0 when no break turns up, and also when a read fails on the way back.
  FilePos start = 0;
  StreamBack(end - static_cast<FilePos>(bytes.size()),
             [&](FilePos run_at, std::span<const uint8_t> run) {
               const uint8_t* hit = FindLastBreakByte(run.data(), run.data() + run.size(), mask_);
               if (hit) start = run_at + (hit - run.data()) + 1;
               return hit == nullptr;
             });
  return start;
}

bool TextScanner::StreamBack(FilePos end, const RunTaker& take) {
  for (end = std::min(end, last_pos_ + 1); end > 0 && !failed_;) {
    const FilePos at = std::max<FilePos>(0, end - static_cast<FilePos>(ArticleFile::kStreamBytes));
    auto read = file_.ReadPiece(at, static_cast<size_t>(end - at));
    if (!read.ok()) {
      ReadFailed(read.error);
      return false;
    }
    if (static_cast<FilePos>(read.value.size()) != end - at)
      return true;  // the file shrank: nothing more
    if (hooks_.page_from_disk) hooks_.page_from_disk();
    const auto first = static_cast<PageNumber>(at / kPageSize);
    // The decrement happens in the test, so the body sees the last page first and `first` last:
    // for pages 2 to 4 it runs 4, 3, 2.
    for (auto page = static_cast<PageNumber>((end - 1) / kPageSize) + 1; page-- > first;)
      EnterPage(page);
    if (!take(at, read.value)) return true;
    end = at;
  }
  return !failed_;
}

int64_t TextScanner::LineColumns(FilePos start, bool expand_tabs) {
  int64_t columns = 0;
  for (FilePos at = start; at <= last_pos_;) {
    auto bytes = From(at);
    if (bytes.empty()) break;
    for (uint8_t raw : bytes) {
      uint8_t b = raw & mask_;
      if (b == line_end_) return columns;
      // From column 3 a tab gives 11 & ~7 = 8, and from column 8 it gives 16. Unexpanded, it is
      // one column.
      columns = b == '\t' && expand_tabs ? (columns + 8) & ~int64_t{7} : columns + 1;
    }
    at += static_cast<FilePos>(bytes.size());
  }
  return columns;
}

int64_t TextScanner::CountBreaks(FilePos from, FilePos to) {
  int64_t count = 0;
  to = std::min(to, last_pos_ + 1);
  while (from < to) {
    auto bytes = From(from);
    if (bytes.empty()) break;
    if (static_cast<FilePos>(bytes.size()) > to - from)
      bytes = bytes.first(static_cast<size_t>(to - from));
    // Only the line end byte counts, so a break whose CR is just before `to` is included even if
    // its LF lies at `to`.
    count += CountCrs(bytes, mask_, line_end_);
    from += static_cast<FilePos>(bytes.size());
  }
  return count;
}

FilePos TextScanner::LineStartOf(FilePos position, FilePos floor) {
  // The nearest CR before `position` whose break ends at or before it.
  for (FilePos end = position; end > floor;) {
    auto bytes = Before(end);
    if (bytes.empty()) break;
    FilePos first = end - static_cast<FilePos>(bytes.size());
    // Bytes ahead of the floor are left out: if the span starts 30 bytes before it, the loop stops
    // at index 30.
    size_t low = first < floor ? static_cast<size_t>(floor - first) : 0;
    for (size_t i = bytes.size(); i-- > low;) {
      if ((bytes[i] & mask_) != line_end_) continue;
      FilePos start = first + static_cast<FilePos>(i) + 1;
      if (start <= last_pos_ && Byte(start) == follower_) ++start;
      // A position on the follower still belongs to the line being ended. In A CR LF B, position 2
      // gives start 3, which is too far, so the search goes on back.
      if (start <= position) return start;
    }
    end = first;
  }
  return floor;
}

bool TextScanner::Stream(FilePos from, const RunTaker& take) {
  if (failed_ || from < 0 || from > last_pos_) return !failed_;
  // The file hands over pieces without positions, so `at` keeps the running offset between calls.
  FilePos at = from;
  auto read = file_.Stream(from, [&](std::span<const uint8_t> piece) {
    if (hooks_.page_from_disk) hooks_.page_from_disk();
    const auto last =
        static_cast<PageNumber>((at + static_cast<FilePos>(piece.size()) - 1) / kPageSize);
    for (auto page = static_cast<PageNumber>(at / kPageSize); page <= last; ++page) EnterPage(page);
    const FilePos piece_at = at;
    at += static_cast<FilePos>(piece.size());
    return take(piece_at, piece);
  });
  if (read.ok()) return true;
  ReadFailed(read.error);
  return false;
}

void TextScanner::EnterPage(PageNumber page) {
  // Compares with the latest page only: 5, 5, 6, 5 counts as three pages passed.
  if (current_ == page) return;
  current_ = page;
  PassedPage();
}

void TextScanner::ReadFailed(uint16_t error) {
  // Set before the hook runs, so the hook already sees failed() as true.
  failed_ = true;
  if (hooks_.read_failed) hooks_.read_failed(error);
}

LineCount TextScanner::CountAll(LineCheckpoints& checkpoints) {
  checkpoints.Clear();
  // The first line starting at or after the last byte: 1, one more when the file has a second
  // byte, and one more for each break that ends before the last byte. A break ends before it
  // when its CR lies at or before last - 2, unless that CR is at last - 2 with an LF after it.
  int64_t crs = 0, lfs = 0, pairs = 0;
  // Kept outside the lambda so that a CR ending one run can still pair with an LF starting the
  // next.
  bool cr_before = false;
  auto add_counts = [&](std::span<const uint8_t> bytes) {
    LineBytes counts = CountLineBytes(bytes, mask_, cr_before, line_end_);
    crs += counts.crs;
    lfs += counts.lfs;
    pairs += counts.pairs;
  };
  // One pass straight from the file; the pieces are whole pages, each counted in one go up to a
  // page that wants a checkpoint, which needs the breaks before it.
  Stream(0, [&](FilePos at, std::span<const uint8_t> piece) {
    size_t counted = 0;
    for (size_t offset = 0; offset < piece.size(); offset += static_cast<size_t>(kPageSize)) {
      auto page = static_cast<PageNumber>((at + static_cast<FilePos>(offset)) / kPageSize);
      if (page == 0 || !checkpoints.WantedAt(page)) continue;
      // Brings crs up to the breaks before this page, which the line number below depends on;
      // `counted` then keeps those bytes from being counted twice.
      add_counts(piece.subspan(counted, offset - counted));
      counted = offset;
      auto bytes =
          piece.subspan(offset, std::min(piece.size() - offset, static_cast<size_t>(kPageSize)));
      if (const uint8_t* cr = FindCr(bytes.data(), bytes.data() + bytes.size(), mask_, line_end_)) {
        const auto after = static_cast<size_t>(cr - piece.data()) + 1;
        FilePos start = at + static_cast<FilePos>(after);
        // At the end of the piece the next byte is not in memory yet, so it comes through the page
        // cache.
        const uint8_t next =
            after < piece.size() ? static_cast<uint8_t>(piece[after] & mask_) : Byte(start);
        if (start <= last_pos_ && next == follower_) ++start;
        if (start <= last_pos_) checkpoints.Add({crs + 2, start});
      }
    }
    add_counts(piece.subspan(counted));
    return true;
  });
  // CRs in the last two bytes end no break before the last byte.
  if (last_pos_ >= 1 && Byte(last_pos_ - 1) == line_end_) --crs;
  if (Byte(last_pos_) == line_end_) --crs;
  LineCount count;
  count.total_lines = 1 + (last_pos_ > 0 ? 1 : 0) + crs;
  if (last_pos_ >= 2 && Byte(last_pos_ - 2) == line_end_ && Byte(last_pos_ - 1) == follower_)
    --count.total_lines;
  // A lone LF makes lfs exceed pairs. A failed read leaves partial counts, so it also rules out
  // regular.
  count.regular = lfs == pairs && !failed_;
  return count;
}

}  // namespace viewer
