#pragma once
// Article files for the tests: bytes held in memory, or made up from their position (files of any
// size without the storage), with a switch that makes reads fail.

#include <algorithm>
#include <functional>
#include <string>

#include "viewer/file_access.h"

namespace viewer::testing {

class MemoryArticleFile : public ArticleFile {
 public:
  explicit MemoryArticleFile(std::string bytes) : bytes_(std::move(bytes)) {}
  FilePos size() const override { return static_cast<FilePos>(bytes_.size()); }
  pc::dos::Result<size_t> ReadAt(FilePos position, std::span<uint8_t> into) override {
    ++reads;
    if (fail) return {0, 5};
    size_t from = static_cast<size_t>(std::min<FilePos>(position, size()));
    size_t count = std::min(into.size(), bytes_.size() - from);
    std::copy_n(bytes_.begin() + static_cast<ptrdiff_t>(from), count, into.begin());
    return {count, 0};
  }
  int reads = 0;
  bool fail = false;

 private:
  std::string bytes_;
};

// A file whose byte at each position is `byte(position)`.
class GeneratedArticleFile : public ArticleFile {
 public:
  GeneratedArticleFile(FilePos size, std::function<uint8_t(FilePos)> byte)
      : size_(size), byte_(std::move(byte)) {}
  FilePos size() const override { return size_; }
  pc::dos::Result<size_t> ReadAt(FilePos position, std::span<uint8_t> into) override {
    size_t count = static_cast<size_t>(
        std::clamp<FilePos>(size_ - position, 0, static_cast<FilePos>(into.size())));
    for (size_t i = 0; i < count; ++i) into[i] = byte_(position + static_cast<FilePos>(i));
    return {count, 0};
  }

 private:
  FilePos size_;
  std::function<uint8_t(FilePos)> byte_;
};

}  // namespace viewer::testing
