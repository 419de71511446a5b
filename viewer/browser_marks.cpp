// Place markers, the marked block, writing the block to a file or the printer, and opening
// another file.

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "kit/file_replace.h"
#include "platform/dos/dos_calls.h"
#include "viewer/text_browser.h"

namespace viewer {

namespace dos = pc::dos;

namespace {
// Where a written block waits until it is whole, and the file it replaces meanwhile.
constexpr kit::TemporaryStems kBlockStems{"VWNEW", "VWOLD"};

bool IsDevice(dos::ProcessContext& context, uint16_t handle) {
  auto info = dos::DeviceInfo(context, handle);
  return info.ok() && (info.value & 0x80);
}
}  // namespace

void TextBrowser::SetMarker(int n) {
  auto& marker = markers_[static_cast<size_t>(n)];
  if (marker && marker->position == top_pos_) marker.reset();
  else if (top_pos_ < last_pos_) marker = LinePlace{top_pos_, top_line_};
  DrawContents();
}

void TextBrowser::JumpToMarker(int n) {
  if (const auto& marker = markers_[static_cast<size_t>(n)]) {
    top_pos_ = marker->position;
    top_line_ = marker->line;
    DrawContents();
  }
}

void TextBrowser::BlockBegin() {
  block_begin_ = {top_pos_, top_line_};
  block_visible_ = true;
  DrawContents();
}

void TextBrowser::BlockEndAfterTop() {
  block_end_ = {Next(top_pos_), top_line_ + 1};
  block_visible_ = true;
  DrawContents();
}

void TextBrowser::BlockEndAfterWindow() {
  if (top_pos_ >= last_pos_) {
    block_end_ = {top_pos_, top_line_};
  } else {
    LinePlace end{top_pos_, top_line_};
    for (int row = 0; row < rows() && end.position < last_pos_; ++row) {
      end.position = Next(end.position);
      ++end.line;
    }
    block_end_ = end;
  }
  block_visible_ = true;
  DrawContents();
}

void TextBrowser::JumpTo(const LinePlace& place) {
  if (place.line == 0) return;
  top_pos_ = place.position;
  top_line_ = place.line;
  DrawContents();
}

void TextBrowser::WriteBlock(bool to_printer) {
  if (!block_visible_ || block_end_.position <= block_begin_.position) return;
  std::string target;
  if (to_printer) {
    target = "LPT" + std::to_string(printer_number_);
  } else if (!AskName(39002, "File to write to: ", {1, 1, 1, 0}, 79, target)) {
    return;
  }
  // A device (the printer, the console) is written as it stands. A file gets the block through a
  // replacement beside it, so that a write that fails (a full disk) leaves the old file as it was.
  std::optional<kit::Replacement> replacement;
  uint16_t handle = 0;
  if (auto opened = dos::Open(context_, target, dos::open_mode::kWrite);
      opened.ok() && IsDevice(context_, opened.value)) {
    handle = opened.value;
  } else {
    if (opened.ok()) dos::Close(context_, opened.value);
    auto begun = kit::BeginReplacement(context_, target, kBlockStems);
    if (!begun.ok())
      return GotError(static_cast<uint16_t>(begun.error + 10000), "Unable to open file");
    replacement = std::move(begun.value);
    handle = replacement->handle;
  }
  // The console is a character device that is standard input or output.
  auto info = dos::DeviceInfo(context_, handle);
  if (info.ok() && (info.value & 0x80) && (info.value & 0x03)) {
    dos::Close(context_, handle);
    return GotError(17101, "Cannot write file to screen");
  }
  bool failed = false;
  std::vector<uint8_t> chunk;
  for (FilePos at = block_begin_.position; at < block_end_.position && !failed;) {
    chunk.clear();
    while (chunk.size() < 1024 && at < block_end_.position) {
      auto bytes = scanner().From(at);
      if (bytes.empty()) break;
      size_t take = static_cast<size_t>(
          std::min<FilePos>({static_cast<FilePos>(bytes.size()), block_end_.position - at,
                             static_cast<FilePos>(1024 - chunk.size())}));
      for (size_t i = 0; i < take; ++i) chunk.push_back(bytes[i] & char_mask_);
      at += static_cast<FilePos>(take);
    }
    if (chunk.empty()) break;  // a page that cannot be read has been reported
    auto written = dos::Write(context_, handle, chunk);
    if (!written.ok() || written.value < chunk.size()) {
      // A short write is a full disk or a printer that gave up: DOS's write fault then.
      constexpr uint16_t kWriteFault = 29;
      GotError(static_cast<uint16_t>((written.ok() ? kWriteFault : written.error) + 10000),
               "Error writing to file");
      failed = true;
    }
  }
  if (!replacement) {
    auto closed = dos::Close(context_, handle);
    if (!closed.ok() && !failed && !to_printer && pending_error_ == 0)
      GotError(static_cast<uint16_t>(closed.error + 10000), "Error closing file");
  } else if (failed || pending_error_ != 0) {
    kit::AbandonReplacement(context_, *replacement);  // a block not written whole
  } else if (auto finished = kit::FinishReplacement(context_, *replacement); !finished.ok()) {
    GotError(static_cast<uint16_t>(finished.error + 10000), "Error closing file");
  }
}

void TextBrowser::OtherFile() {
  std::string name = file_name_;
  std::transform(name.begin(), name.end(), name.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  const std::string current = name;
  if (!AskName(39004, "New file: ", {1, 1, 0, 1}, 79, name) || name.empty() || name == current)
    return;
  if (!dos::GetAttributes(context_, name).ok()) return GotError(10002, "File not found");
  OpenFile(name);
  if (pending_error_) return;  // the loop ends with command 5
  CallStatus();
  DrawContents();
}

}  // namespace viewer
