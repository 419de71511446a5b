#include "viewer/page_cache.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace viewer {

std::optional<PageTable> PageTable::Create(int64_t bytes, int64_t largest_free) {
  if (largest_free < bytes) bytes = largest_free;
  int64_t count = bytes / kRecordCost;
  if (count < 2) return std::nullopt;
  PageTable table(static_cast<size_t>(count));
  for (PageRecord& record : table.records_) {
    record.buffer.reset(new (std::nothrow) uint8_t[kPageSize]);
    if (!record.buffer) return std::nullopt;  // what was had is freed with `table`
  }
  return table;
}

PageTable::PageTable(size_t count) : records_(count), previous_(count), next_(count) { Clear(); }

void PageTable::Clear() {
  index_.clear();
  use_counter_ = 0;
  oldest_ = newest_ = kNone;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    records_[i].page.reset();
    records_[i].length = 0;
    records_[i].stamp = 0;
    Append(i);
  }
}

void PageTable::Unlink(uint32_t index) {
  uint32_t before = previous_[index], after = next_[index];
  (before == kNone ? oldest_ : next_[before]) = after;
  (after == kNone ? newest_ : previous_[after]) = before;
}

void PageTable::Append(uint32_t index) {
  previous_[index] = newest_;
  next_[index] = kNone;
  (newest_ == kNone ? oldest_ : next_[newest_]) = index;
  newest_ = index;
}

void PageTable::Prepend(uint32_t index) {
  previous_[index] = kNone;
  next_[index] = oldest_;
  (oldest_ == kNone ? newest_ : previous_[oldest_]) = index;
  oldest_ = index;
}

void PageTable::Touch(uint32_t index) {
  records_[index].stamp = ++use_counter_;
  if (newest_ == index) return;
  Unlink(index);
  Append(index);
}

uint32_t PageTable::Reuse() {
  uint32_t index = oldest_;
  PageRecord& record = records_[index];
  if (record.page) index_.erase(*record.page);
  record.page.reset();
  record.length = 0;
  return index;
}

const PageRecord* PageTable::Load(ArticleFile& file, PageNumber page, int ahead, uint16_t& error) {
  if (auto found = index_.find(page); found != index_.end()) {
    Touch(found->second);
    return &records_[found->second];
  }
  // Pages read together must all be missing, inside the file, and leave the wanted page's record
  // out of their own reuse.
  const PageNumber last_page =
      file.size() > 0 ? static_cast<PageNumber>((file.size() - 1) / kPageSize) : 0;
  int count = 1;
  int limit = std::min<int>({ahead + 1, static_cast<int>(records_.size() / 2), kMaxPagesPerRead});
  while (count < limit && page + count <= last_page && !index_.contains(page + count)) ++count;

  // The records to fill, oldest first; each goes to the recent end as it is taken, so the next
  // one is the next oldest.
  uint32_t chosen[kMaxPagesPerRead];
  uint8_t* buffers[kMaxPagesPerRead];
  for (int i = 0; i < count; ++i) {
    chosen[i] = Reuse();
    Touch(chosen[i]);
    buffers[i] = records_[chosen[i]].buffer.get();
  }
  ++reads_;
  auto read = file.ReadPieces(static_cast<FilePos>(page) * kPageSize,
                              std::span(buffers, static_cast<size_t>(count)),
                              static_cast<size_t>(kPageSize));
  if (!read.ok()) {
    error = read.error;
    // The records taken are free again, and the first to be taken next time.
    for (int i = count; i-- > 0;) {
      Unlink(chosen[i]);
      Prepend(chosen[i]);
      records_[chosen[i]].stamp = 0;
    }
    return nullptr;
  }
  const uint32_t wanted = chosen[0];
  for (int i = 0; i < count; ++i) {
    size_t offset = static_cast<size_t>(i * kPageSize);
    if (i > 0 && offset >= read.value) break;
    PageRecord& record = records_[chosen[i]];
    record.length = static_cast<uint16_t>(
        read.value > offset ? std::min<size_t>(read.value - offset, kPageSize) : 0);
    record.page = page + static_cast<PageNumber>(i);
    index_[page + static_cast<PageNumber>(i)] = chosen[i];
  }
  // The wanted page is the one used now: the most recent.
  Touch(wanted);
  return &records_[wanted];
}

}  // namespace viewer
