/*
 * Checks how keys, fed texts and fed commands turn into command numbers, without a PC. The
 * fixture's processor draws its keys from a KeyScript and puts the keys it cannot place into
 * `unknown`. A test queues its input first, then calls NextCommand and compares what comes out,
 * since a call that finds no input left fails the test.
 */
#include "kit/command_processor.h"

#include <gtest/gtest.h>

#include <deque>

namespace kit {
namespace {

// Keys come from a list; running out of keys is a test failure.
class KeyScript {
 public:
  void Add(std::initializer_list<Key> keys) { keys_.insert(keys_.end(), keys); }
  Key Next() {
    if (keys_.empty()) {
      ADD_FAILURE() << "the processor read more keys than were typed";
      // Esc is bound in the fixture's table, so NextCommand still gets a command and returns
      // instead of asking for keys without end.
      return key::kEsc;
    }
    Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  size_t left() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
};

constexpr Key kA = Key::Character('a');

class CommandProcessorTest : public ::testing::Test {
 protected:
  CommandProcessorTest()
      : processor(KeyTable({{key::kUp, std::nullopt, 12},
                            {key::kEsc, std::nullopt, 4},
                            {key::Ctrl('K'), key::Ctrl('B'), 81},
                            {key::Ctrl('K'), Key::Character('0'), 60},
                            {key::Ctrl('Q'), Key::Character('['), 90},
                            {key::Ctrl('L'), std::nullopt, 105}},
                           8),
                  [this] { return keys.Next(); }) {
    // Set in the constructor's body because `unknown` is declared after the processor and does not
    // exist yet while the processor is built.
    processor.SetUnknownKeyAction([this](Key key) { unknown.push_back(key); });
  }

  KeyScript keys;
  CommandProcessor processor;
  std::vector<Key> unknown;
};

TEST_F(CommandProcessorTest, OneAndTwoKeySequencesWithTheSecondKeyInAnyForm) {
  struct Case {
    std::initializer_list<Key> typed;
    Command command;
  };
  const Case cases[] = {
      {{key::kUp}, 12},
      {{key::Ctrl('K'), Key::Character('B')}, 81},
      {{key::Ctrl('K'), Key::Character('b')}, 81},
      {{key::Ctrl('K'), key::Ctrl('B')}, 81},
      {{key::Ctrl('K'), Key::Character('0')}, 60},  // a digit stays a digit
      {{key::Ctrl('Q'), Key::Character('[')}, 90},  // [ counts as Ctrl-[
      {{key::Ctrl('Q'), key::kEsc}, 90},            // which is Esc
  };
  for (const Case& c : cases) {
    keys.Add(c.typed);
    // The same processor runs through the whole list, so a finished sequence must leave nothing
    // behind that changes the next one.
    EXPECT_EQ(processor.NextCommand(), c.command);
  }
  EXPECT_TRUE(unknown.empty());
}

TEST_F(CommandProcessorTest, UnboundKeysAndSequencesGoToTheUnknownKeyActionAndAreSkipped) {
  keys.Add({kA, key::Ctrl('K'), Key::Character('z'), key::kUp});
  EXPECT_EQ(processor.NextCommand(), 12);
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(unknown[0], kA);
  // Of the failed pair Ctrl-K z the action gets the second key, not the prefix.
  EXPECT_EQ(unknown[1], Key::Character('z'));
}

TEST_F(CommandProcessorTest, QueuedCommandsComeFirstAndTextsAreReadAsKeys) {
  processor.FeedCommands({105, 4});
  processor.FeedText(
      "\x0b"
      "b");  // Ctrl-K b
  keys.Add({key::kUp});
  EXPECT_EQ(processor.NextCommand(), 105);
  EXPECT_EQ(processor.NextCommand(), 4);
  EXPECT_EQ(processor.NextCommand(), 81);
  EXPECT_EQ(processor.NextCommand(), 12);
}

TEST_F(CommandProcessorTest, ATextAtTheHeadOfTheQueueCanBeTakenWhole) {
  processor.FeedText("Cars");
  processor.FeedCommand(4);
  // Taken whole, the text does not pass through the key table, where its letters are unbound.
  EXPECT_EQ(processor.TakeText(), "Cars");
  EXPECT_EQ(processor.TakeText(), std::nullopt) << "a command is next";
  EXPECT_EQ(processor.NextCommand(), 4);
}

TEST_F(CommandProcessorTest, AddCommandRebindsAKeyOrAppendsWhileThereIsRoom) {
  EXPECT_TRUE(processor.table().AddCommand(200, key::kEsc));  // rebinding takes no room
  EXPECT_EQ(processor.table().room(), 8u);
  EXPECT_TRUE(processor.table().AddCommand(200, key::Alt('X')));        // 1 + 2 + 1 bytes
  EXPECT_TRUE(processor.table().AddCommand(201, Key::Character('p')));  // 1 + 1 + 1
  EXPECT_EQ(processor.table().room(), 1u);
  // As a first key P is not the same as p, so it would need an entry of 3 bytes where 1 is left.
  // Typed below, it ends up in `unknown`.
  EXPECT_FALSE(processor.table().AddCommand(201, Key::Character('P'))) << "no room left";
  keys.Add({key::kEsc, key::Alt('X'), Key::Character('p'), Key::Character('P'), key::kUp});
  EXPECT_EQ(processor.NextCommand(), 200);
  EXPECT_EQ(processor.NextCommand(), 200);
  EXPECT_EQ(processor.NextCommand(), 201);
  EXPECT_EQ(processor.NextCommand(), 12);
  EXPECT_EQ(unknown.size(), 1u);
}

}  // namespace
}  // namespace kit
