/*
 * Keeps the environment twice: as a list of strings for lookups, and as a DOS block in memory
 * whose segment the PSP holds. The constructor fills the list from the inherited block; afterwards
 * each change goes through Store, and the list takes it over only once the block has.
 */
#include "platform/command/environment_block.h"

#include "platform/command/command_words.h"
#include "platform/knowledge/dos_layouts.h"

namespace pc::command {

namespace {
constexpr size_t kLongestInherited = 0x8000;  // the most DOS ever gives a program
}  // namespace

EnvironmentBlock::EnvironmentBlock(dos::ProcessContext& context, uint16_t segment, uint16_t size)
    : context_(context), segment_(segment), size_(size) {
  Memory& memory = context.machine.memory();
  // Strings end in a NUL and the list in an empty string: "A=1", NUL, "B=2", NUL, NUL gives two
  // entries, and the third NUL stops the loop.
  uint32_t at = FarPtr{memory.Read16(FarPtr{context.psp, psp::kEnvironment}), 0}.Linear();
  std::string current;
  for (size_t i = 0; i < kLongestInherited; ++i) {
    char c = static_cast<char>(memory.Read8(at + static_cast<uint32_t>(i)));
    if (c != '\0') {
      current.push_back(c);
      continue;
    }
    if (current.empty()) break;
    strings_.push_back(current);
    current.clear();
  }
  // What does not fit the interpreter's block is left behind, last variables first.
  while (!Store(strings_)) strings_.pop_back();
  memory.Write16(FarPtr{context.psp, psp::kEnvironment}, segment_);
}

std::optional<std::string> EnvironmentBlock::Get(std::string_view name) const {
  // The "=" belongs to the comparison, so asking for PAT does not find PATH=C:\.
  std::string wanted = DosUpperCase(name) + "=";
  for (const std::string& entry : strings_) {
    if (DosUpperCase(entry.substr(0, wanted.size())) == wanted) return entry.substr(wanted.size());
  }
  return std::nullopt;
}

bool EnvironmentBlock::Set(std::string_view name, std::string_view value) {
  std::string key = DosUpperCase(name);
  std::vector<std::string> changed;
  for (const std::string& entry : strings_) {
    if (DosUpperCase(entry.substr(0, key.size() + 1)) != key + "=") changed.push_back(entry);
  }
  // A changed variable moves to the end of the list.
  if (!value.empty()) changed.push_back(key + "=" + std::string(value));
  if (!Store(changed)) return false;
  strings_ = std::move(changed);
  return true;
}

bool EnvironmentBlock::Store(const std::vector<std::string>& strings) {
  std::string block;
  for (const std::string& entry : strings) block += entry + '\0';
  if (strings.empty()) block.push_back('\0');
  block.push_back('\0');
  // DOS 3 and later keep the program's own path after the strings, behind a count word of 1.
  block += std::string("\x01\0", 2) + context_.program_path + '\0';
  // Checked before writing, so a refusal leaves the old block whole.
  if (block.size() > size_) return false;
  context_.machine.memory().WriteBlock(FarPtr{segment_, 0}, block.data(), block.size());
  return true;
}

}  // namespace pc::command
