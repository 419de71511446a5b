/*
 * Turns keys into commands through a table of single keys and two-key sequences. Fed commands and
 * texts wait in one queue in the order they came: NextCommand returns a queued command as it is,
 * takes the characters of a queued text as keys, and reads a real key when the queue is empty.
 */
#include "kit/command_processor.h"

namespace kit {

namespace {
size_t KeyBytes(Key key) { return key.is_extended() || key == key::kBreak ? 2 : 1; }

// The keys lie between two single bytes: a plain key makes an entry of 3 bytes, two plain keys 4,
// an extended key followed by a plain one 5.
size_t EntryBytes(const KeyBinding& binding) {
  return 1 + KeyBytes(binding.first) + (binding.second ? KeyBytes(*binding.second) : 0) + 1;
}
}  // namespace

// Makes the second key the same with or without Ctrl or Shift: k (0x6B), K (0x4B) and Ctrl-K
// (0x0B) all give 0x0B.
Key SecondKeyForm(Key key) {
  if (key.is_letter() || (key.code() >= 0x5B && key.code() <= 0x5F)) return Key(key.code() & 0x1F);
  return key;
}

KeyTable::KeyTable(std::vector<KeyBinding> bindings, size_t room)
    : bindings_(std::move(bindings)), room_(room) {
  // Find compares with the folded form, so the stored second keys must have it too. These first
  // bindings take nothing from the room.
  for (KeyBinding& binding : bindings_) {
    if (binding.second) binding.second = SecondKeyForm(*binding.second);
  }
}

std::optional<Command> KeyTable::Find(Key key) const {
  for (const KeyBinding& binding : bindings_) {
    if (!binding.second && binding.first == key) return binding.command;
  }
  return std::nullopt;
}

std::optional<Command> KeyTable::Find(Key first, Key second) const {
  Key form = SecondKeyForm(second);
  for (const KeyBinding& binding : bindings_) {
    if (binding.second && binding.first == first && *binding.second == form) return binding.command;
  }
  return std::nullopt;
}

bool KeyTable::BeginsSequence(Key key) const {
  for (const KeyBinding& binding : bindings_) {
    if (binding.second && binding.first == key) return true;
  }
  return false;
}

bool KeyTable::Add(KeyBinding binding) {
  // Rebinding known keys changes the command in place and needs no room, so it works in a full
  // table.
  for (KeyBinding& existing : bindings_) {
    if (existing.first == binding.first && existing.second == binding.second) {
      existing.command = binding.command;
      return true;
    }
  }
  size_t bytes = EntryBytes(binding);
  if (room_ != kUnlimited) {
    if (bytes > room_) return false;
    room_ -= bytes;
  }
  bindings_.push_back(binding);
  return true;
}

bool KeyTable::AddCommand(Command command, Key key) { return Add({key, std::nullopt, command}); }

bool KeyTable::AddCommand(Command command, Key first, Key second) {
  return Add({first, SecondKeyForm(second), command});
}

CommandProcessor::CommandProcessor(KeyTable table, std::function<Key()> read_key)
    : table_(std::move(table)), read_key_(std::move(read_key)) {}

void CommandProcessor::FeedCommands(std::initializer_list<Command> commands) {
  for (Command command : commands) queue_.emplace_back(command);
}

void CommandProcessor::FeedCommand(Command command) { queue_.emplace_back(command); }

void CommandProcessor::FeedText(std::string text) {
  // NextKey takes the first character unchecked, so an empty text must not enter the queue.
  if (!text.empty()) queue_.emplace_back(std::move(text));
}

// Gives what is left of the text if NextKey has already taken some of it.
std::optional<std::string> CommandProcessor::TakeText() {
  if (queue_.empty() || !std::holds_alternative<std::string>(queue_.front())) return std::nullopt;
  std::string text = std::move(std::get<std::string>(queue_.front()));
  queue_.pop_front();
  return text;
}

Key CommandProcessor::NextKey() {
  // A queued text gives its characters one at a time, before any key.
  if (!queue_.empty() && std::holds_alternative<std::string>(queue_.front())) {
    std::string& text = std::get<std::string>(queue_.front());
    Key key = Key::Character(static_cast<uint8_t>(text.front()));
    text.erase(0, 1);
    if (text.empty()) queue_.pop_front();
    return key;
  }
  return read_key_();
}

Command CommandProcessor::NextCommand() {
  for (;;) {
    if (!queue_.empty() && std::holds_alternative<Command>(queue_.front())) {
      Command command = std::get<Command>(queue_.front());
      queue_.pop_front();
      return command;
    }
    Key first = NextKey();
    last_key_ = first;
    std::optional<Command> command;
    // A key that begins a sequence always waits for a second, so a single binding of the same key
    // is not looked up.
    if (table_.BeginsSequence(first)) {
      Key second = NextKey();
      last_key_ = second;
      command = table_.Find(first, second);
    } else {
      command = table_.Find(first);
    }
    if (command) return *command;
    // After a failed sequence this reports its second key, then the loop goes on.
    if (unknown_key_) unknown_key_(last_key_);
  }
}

}  // namespace kit
