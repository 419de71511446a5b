// The assembled PC driven the way the program tests drive it: a fixture program on the machine
// thread, keys typed by name and as text, time passing, the screen and exit code read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/frontend/headless/headless_front_end.h"
#include "platform/pc/headless_pc.h"
#include "platform/pc/pc.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Reads a line with DOS buffered input and answers with its length as the exit code; the
// line itself is echoed by DOS through the BIOS teletype.
class LineProgram : public dos::Program {
 public:
  int Run(dos::ProcessContext& context) override {
    dos::PrintString(context, "Name? ");
    std::string line;
    for (;;) {
      uint8_t c = dos::ReadCharacter(context);
      if (c == '\r') break;
      line.push_back(static_cast<char>(c));
      bios::WriteTeletype(context.machine, c);
    }
    return static_cast<int>(line.size());
  }
};

// Shows the key words it reads at the top left until Esc.
class KeyWordProgram : public dos::Program {
 public:
  explicit KeyWordProgram(std::vector<uint16_t>& words) : words_(words) {}
  int Run(dos::ProcessContext& context) override {
    for (;;) {
      uint16_t word = bios::ReadKey(context.machine);
      words_.push_back(word);
      if ((word & 0xFF) == 0x1B) return 7;
    }
  }

 private:
  std::vector<uint16_t>& words_;
};

class HeadlessPcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("headless-pc-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"LINE.EXE", "KEYS.EXE"}) std::ofstream(folder / name) << "MZ";
    programs.Add("LINE.EXE", [] { return std::make_unique<LineProgram>(); });
    programs.Add("KEYS.EXE", [this] { return std::make_unique<KeyWordProgram>(key_words); });
    config.pc.dos.drives = {{'C', folder, false}};
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  dos::ProgramTable programs;
  HeadlessPcConfig config;
  std::vector<uint16_t> key_words;  // what KEYS.EXE read
};

TEST_F(HeadlessPcTest, TypedTextReachesTheProgramAndTheScreen) {
  HeadlessPc pc(programs, config);
  pc.Start("C:\\LINE.EXE");
  EXPECT_FALSE(pc.finished()) << "the program waits for a key";
  EXPECT_EQ(pc.Text(1, 1, 6), "Name? ");
  pc.Type("Ada L");
  EXPECT_EQ(pc.Text(1, 1, 11), "Name? Ada L");
  EXPECT_EQ(pc.Attribute(1, 7), 0x07);
  pc.Type("\r");
  ASSERT_TRUE(pc.finished());
  EXPECT_EQ(pc.exit_code(), 5);
}

TEST_F(HeadlessPcTest, ALongTextTypedAtOnceArrivesWhole) {
  HeadlessPc pc(programs, config);
  pc.Start("C:\\LINE.EXE");
  const std::string text = "Augusta Ada King, Countess of Lovelace, wrote the first program";
  pc.Type(text + "\r");
  ASSERT_TRUE(pc.finished());
  EXPECT_EQ(pc.exit_code(), static_cast<int>(text.size())) << "far more than the BIOS's 15 keys";
  EXPECT_EQ(pc.Text(1, 7, static_cast<int>(text.size())), text);
}

TEST_F(HeadlessPcTest, NamedKeysGiveTheirBiosKeyWords) {
  HeadlessPc pc(programs, config);
  pc.Start("C:\\KEYS.EXE");
  for (const char* key : {"F1", "Alt+N", "Shift+Tab", "Ctrl+PgDn", "Up", "A", "Shift+A", "Esc"})
    pc.Press(key);
  ASSERT_TRUE(pc.finished());
  EXPECT_EQ(pc.exit_code(), 7);
  EXPECT_EQ(key_words, (std::vector<uint16_t>{0x3B00, 0x3100, 0x0F00, 0x7600, 0x4800, 0x1E61,
                                              0x1E41, 0x011B}));
}

TEST_F(HeadlessPcTest, TimePassesOnlyWhenTheTestSays) {
  HeadlessPc pc(programs, config);
  pc.Start("C:\\KEYS.EXE");
  uint32_t before = bios::TickCount(pc.machine());
  pc.Wait(1000);
  uint32_t after = bios::TickCount(pc.machine());
  EXPECT_GE(after - before, 17u);
  EXPECT_LE(after - before, 19u);
}

TEST_F(HeadlessPcTest, AMissingProgramFileIsReported) {
  HeadlessPc pc(programs, config);
  pc.Start("C:\\NOWHERE.EXE");
  ASSERT_TRUE(pc.finished());
  EXPECT_EQ(pc.exit_code(), -2);
}

TEST_F(HeadlessPcTest, APowerOffWhileThePcIsBuiltEndsItsFirstRunInstead) {
  // The request (a signal) is there before the BIOS has set the video mode: the PC is built
  // whole all the same, and the first thing it runs is switched off.
  HeadlessFrontEnd front_end;
  front_end.AdvanceTo(1'000'000);  // long past the last look at the input
  front_end.Queue(InputEvent::PowerOff());
  std::unique_ptr<Pc> built;
  ASSERT_NO_THROW(built = std::make_unique<Pc>(front_end, programs, config.pc));
  EXPECT_THROW(built->Run("C:\\KEYS.EXE", ""), PowerOff);
  built->machine().Shutdown();
}

}  // namespace
}  // namespace pc
