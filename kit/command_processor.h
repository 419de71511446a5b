#pragma once
// A command processor with a key table: it turns a key, or a sequence of two keys, into a command
// number. After a first key that begins a two-key sequence, a second key that is a letter in either
// case, or one of [ \ ] ^ _, counts as its Ctrl form (Ctrl-K B, Ctrl-K b and Ctrl-K Ctrl-B are one
// sequence). Commands and literal texts can be queued ahead of the keys; bindings can be added and
// changed at run time.

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/key.h"

namespace kit {

using Command = uint16_t;

struct KeyBinding {
  Key first;
  std::optional<Key> second;  // for a two-key sequence, in its Ctrl form
  Command command = 0;
};

class KeyTable {
 public:
  static constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();

  // `room` is how many bytes further entries may take, counted as a stored table counts them: a
  // length byte, the key bytes (one for a character, two for an extended key) and a command byte.
  KeyTable(std::vector<KeyBinding> bindings, size_t room = kUnlimited);

  std::optional<Command> Find(Key key) const;
  std::optional<Command> Find(Key first, Key second) const;
  // Does some two-key sequence begin with this key?
  bool BeginsSequence(Key key) const;

  // Rebinds a key already in the table, else appends it; false when the table has no room left.
  bool AddCommand(Command command, Key key);
  bool AddCommand(Command command, Key first, Key second);

  const std::vector<KeyBinding>& bindings() const { return bindings_; }
  size_t room() const { return room_; }

 private:
  bool Add(KeyBinding binding);

  std::vector<KeyBinding> bindings_;
  size_t room_;
};

// A second key in its Ctrl form: letters and [ \ ] ^ _ become their control characters.
Key SecondKeyForm(Key key);

class CommandProcessor {
 public:
  // `read_key` waits for the next key (or mouse code). A key or sequence without a binding goes to
  // the unknown-key action, which by default does nothing (SetUnknownKeyAction).
  CommandProcessor(KeyTable table, std::function<Key()> read_key);

  KeyTable& table() { return table_; }
  const KeyTable& table() const { return table_; }

  // Queued commands and texts are taken before any key, in the order given.
  void FeedCommands(std::initializer_list<Command> commands);
  void FeedCommand(Command command);
  // A literal text: NextCommand reads it as keys through the table; TakeText takes it whole.
  void FeedText(std::string text);
  // The text at the head of the queue, for a command that asks the user for one.
  std::optional<std::string> TakeText();
  bool HasQueued() const { return !queue_.empty(); }
  void ClearQueue() { queue_.clear(); }

  // The next command: queued first, then from keys.
  Command NextCommand();
  // The last key read: the second of a sequence, or the key without a binding.
  Key last_key() const { return last_key_; }

  void SetUnknownKeyAction(std::function<void(Key)> action) { unknown_key_ = std::move(action); }

 private:
  Key NextKey();

  KeyTable table_;
  std::function<Key()> read_key_;
  std::function<void(Key)> unknown_key_;
  std::deque<std::variant<Command, std::string>> queue_;
  Key last_key_;
};

}  // namespace kit
