#pragma once
// The interpreter's environment, kept where DOS's own interpreter keeps it: in a block of the
// interpreter's memory that its PSP points at, so that EXEC gives every program started from
// the prompt a copy of it (SET, PATH and PROMPT reach the programs). The block has a fixed
// size; a variable that does not fit is refused ("Out of environment space").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/program.h"

namespace pc::command {

class EnvironmentBlock {
 public:
  // Takes over the process's environment: its strings are copied to `segment` (inside the
  // interpreter's own memory, `size` bytes) and the PSP is pointed there.
  EnvironmentBlock(dos::ProcessContext& context, uint16_t segment, uint16_t size);

  // Names compare without regard to case; they are stored in upper case, as SET stores them.
  std::optional<std::string> Get(std::string_view name) const;
  // An empty value removes the variable. False when the block has no room for it (nothing changes).
  bool Set(std::string_view name, std::string_view value);
  const std::vector<std::string>& strings() const { return strings_; }

 private:
  bool Store(const std::vector<std::string>& strings);

  dos::ProcessContext& context_;
  uint16_t segment_;
  uint16_t size_;
  std::vector<std::string> strings_;  // "NAME=value"
};

}  // namespace pc::command
