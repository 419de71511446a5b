#pragma once
// The reader's page cache: a fixed set of 4096-byte page buffers, sized once at creation, filled on
// demand from the article file. A page is found through an index and the record to reuse is the
// least recently used one (free records first, in table order), kept in a use-ordered list: no
// lookup walks the records.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "viewer/file_access.h"

namespace viewer {

inline constexpr int64_t kPageSize = 4096;
// What one record costs when the cache is sized: its buffer and its table entry.
inline constexpr int64_t kRecordCost = kPageSize + 10;

using PageNumber = uint64_t;

struct PageRecord {
  std::optional<PageNumber> page;  // none: a free record
  uint16_t length = 0;             // bytes read into the buffer (less on the file's last page)
  uint64_t stamp = 0;              // when it was last used: wide enough never to wrap
  std::unique_ptr<uint8_t[]> buffer;

  std::span<const uint8_t> bytes() const { return {buffer.get(), length}; }
};

class PageTable {
 public:
  // `bytes` is what the cache may take, capped at `largest_free`. No table when fewer than two
  // records fit or the buffers cannot be had.
  static std::optional<PageTable> Create(int64_t bytes, int64_t largest_free);

  size_t size() const { return records_.size(); }
  const PageRecord& record(size_t index) const { return records_[index]; }

  // Every record free, as when a file is opened.
  void Clear();

  // The record holding `page`, read from the file when no record holds it (`ahead` further pages
  // are read with it when they are not cached and the table has room for them). nullptr with
  // `error` set when the read fails.
  const PageRecord* Load(ArticleFile& file, PageNumber page, int ahead, uint16_t& error);

  // How many reads went to the file since creation (for tests and measurements).
  uint64_t reads() const { return reads_; }

  // The most pages one read brings in.
  static constexpr int kMaxPagesPerRead = 16;

 private:
  explicit PageTable(size_t count);

  void Touch(uint32_t index);
  void Unlink(uint32_t index);
  void Append(uint32_t index);
  void Prepend(uint32_t index);
  // The least recently used record, taken out of the index.
  uint32_t Reuse();

  std::vector<PageRecord> records_;
  std::unordered_map<PageNumber, uint32_t> index_;
  // Use order, least recent first, through the records' neighbours.
  std::vector<uint32_t> previous_, next_;
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t oldest_ = kNone, newest_ = kNone;
  uint64_t use_counter_ = 0;
  uint64_t reads_ = 0;
};

}  // namespace viewer
