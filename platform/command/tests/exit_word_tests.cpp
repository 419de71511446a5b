// EXIT typed at the hosted shell's prompt, in any case, is seen in the keys typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command/exit_word.h"

namespace pc::command {
namespace {

constexpr uint8_t kUp = 0x48;

// Keys as the interpreter reads them: characters, or 0 and a scan code for an extended key ('~'
// here stands for the Up arrow).
std::vector<TypedKey> Keys(const std::string& typed) {
  std::vector<TypedKey> keys;
  for (char c : typed)
    keys.push_back(c == '~' ? TypedKey{0, kUp, 0} : TypedKey{static_cast<uint8_t>(c), 0, 0});
  return keys;
}

TEST(ExitWordWatch, EnterAfterExitInADosCaseEndsTheShell) {
  const struct {
    const char* typed;
    bool ends;
  } cases[] = {
      {"EXIT\r", true},   {"Exit\r", true},      {"  eXiT  \r", true}, {"EXTT\b\bIT\r", true},
      {"exit\r", false},  {"EXITS\r", false},    {"EXIT 3\r", false},  {"ls\rEXIT\r", true},
      {"EX~IT\r", false}, {"EXIT\x15\r", false}, {"\r", false},
  };
  for (const auto& c : cases) {
    ExitWordWatch watch;
    std::vector<TypedKey> keys = Keys(c.typed);
    bool ended = false;
    for (size_t i = 0; i < keys.size(); ++i) {
      bool ends = watch.Typed(keys[i]);
      EXPECT_TRUE(!ends || i + 1 == keys.size()) << c.typed << ": only the last Enter";
      ended = ended || ends;
    }
    EXPECT_EQ(ended, c.ends) << c.typed;
  }
}

TEST(ExitWordWatch, AnEditedLineCountsAgainAfterEnter) {
  ExitWordWatch watch;
  for (const TypedKey& key : Keys("E~\r")) EXPECT_FALSE(watch.Typed(key));
  bool ended = false;
  for (const TypedKey& key : Keys("EXIT\r")) ended = watch.Typed(key);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace pc::command
