// The hot key and the safe moment: when the window comes up and what the interrupted program gets
// back.

#include <memory>

#include "quickjot/tests/quickjot_fixture.h"

namespace quickjot::testing {
namespace {

TEST_F(QuickjotTest, AltNPopsUpOverTheProgramAndEscGivesEverythingBack) {
  Boot({"C:\\NOTES"});
  ASSERT_EQ(install_codes, std::vector<int>{0});
  std::string row_before = pc->Row(12);
  PopUp();
  ASSERT_TRUE(WindowShown());
  EXPECT_TRUE(ScreenIs("quickjot/tests/screens/popup.scr"));
  EXPECT_TRUE(seen.empty()) << "the hot key never reaches the program";

  pc->Press("Esc");
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(pc->Row(12), row_before);
  EXPECT_EQ(pc->Cursor().row, 4);
  EXPECT_EQ(pc->Cursor().column, 11);
  pc->Type("k");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].key & 0xFF, 'k');
  EXPECT_EQ(seen[0].psp, host_psp);
  EXPECT_EQ(seen[0].dta, host_dta);
  EXPECT_EQ(seen[0].extended_error, 2) << "the program's last error survives the notepad's calls";
}

TEST_F(QuickjotTest, AltNWithShiftOrCtrlGoesToTheProgramCapsLockDoesNotMatter) {
  Boot({"C:\\NOTES"});
  for (const char* key : {"Shift+Alt+N", "Ctrl+Alt+N"}) {
    pc->Press(key);
    pc->Wait(200);
    EXPECT_FALSE(WindowShown()) << key;
  }
  EXPECT_EQ(seen.size(), 2u) << "both reached the program";
  pc->Press("CapsLock");
  PopUp();
  EXPECT_TRUE(WindowShown());
}

TEST_F(QuickjotTest, AtTheDosPromptTheIdleHookPopsUpWithoutWaitingForTheTimer) {
  Boot({"C:\\NOTES", KeyWait::kDos});
  pc->Press("Alt+N");  // no time passes: only the idle hook can have opened it
  EXPECT_TRUE(WindowShown());
  pc->Press("Esc");
  EXPECT_FALSE(WindowShown());
  pc->Type("x");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].key, 'x');
  EXPECT_EQ(seen[0].psp, host_psp);
}

TEST_F(QuickjotTest, HeldArrowIsNotRunOnAndLeavesNoStrayKeyForTheProgram) {
  Boot({"C:\\NOTES", KeyWait::kDos});
  PopUp();
  // Down held: the keyboard repeats its make code before the release comes.
  pc->Scan({0x50, 0x50, 0x50, 0xD0});
  EXPECT_EQ(pc->Cursor().row, 10) << "one line down; the repeats typed ahead are dropped";
  pc->Press("Esc");
  pc->Type("x");
  pc->Type("y");
  std::vector<uint16_t> keys;
  for (const HostSnapshot& snapshot : seen) keys.push_back(snapshot.key);
  EXPECT_EQ(keys, (std::vector<uint16_t>{'x', 'y'}))
      << "nothing of the arrow keys reaches DOS's reader";
}

TEST_F(QuickjotTest, AltNInsideTheNotepadIsAnOrdinaryKey) {
  Boot({"C:\\NOTES"});
  PopUp();
  pc->Press("Alt+N");
  pc->Wait(200);
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(pc->Character(9, 6), 0xCF)
      << "an unassigned extended key (-31h) types a graphics character";
}

TEST_F(QuickjotTest, CtrlCAndCtrlBreakNeverBreakIntoTheNotepad) {
  Boot({"C:\\NOTES", KeyWait::kDos});
  PopUp();
  pc->Type("o");
  pc->Press("Ctrl+C");
  pc->Type("k");
  EXPECT_EQ(TextRow(0).substr(0, 3), "ok ") << "Ctrl-C is taken out before the editor sees it";
  pc->Press("Ctrl+Break");
  pc->Wait(200);
  EXPECT_TRUE(WindowShown());
  pc->Press("Esc");
  pc->Type("z");
  ASSERT_FALSE(pc->finished());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().key, 'z');
}

// Another resident program's idle hook runs while the notepad waits for a key, and asks whether a
// key is waiting (int 16h 01h): a Ctrl-C is taken out there as well, so neither that program nor
// DOS's break check ever sees one.
TEST_F(QuickjotTest, CtrlCIsTakenOutWhenAnIdleProgramAsksWhetherAKeyIsWaiting) {
  // Counted where the hook, which the PC keeps until it is switched off, can always reach them.
  auto asked = std::make_shared<int>(0), ctrl_c_seen = std::make_shared<int>(0);
  HostOptions options{"C:\\NOTES"};
  options.after_install = [asked, ctrl_c_seen](pc::dos::ProcessContext& context) {
    pc::ProgramMachine& machine = context.machine;
    const pc::FarPtr previous = pc::dos::GetVector(context, 0x28);
    const pc::FarPtr hook{static_cast<uint16_t>(context.psp + 0x10), 0};
    machine.Install(hook, [&machine, previous, asked, ctrl_c_seen](pc::Registers& regs) {
      pc::Registers probe;
      probe.set_ah(0x01);
      machine.Int(0x16, probe);
      ++*asked;
      if (!probe.zero() && probe.al() == 0x03) ++*ctrl_c_seen;
      machine.Call(previous, regs);
    });
    pc::dos::SetVector(context, 0x28, hook);
  };
  Boot(options);
  PopUp();
  ASSERT_TRUE(WindowShown());
  pc->Type("o");
  pc->Press("Ctrl+C");
  pc->Type("k");
  EXPECT_GT(*asked, 0);
  EXPECT_EQ(*ctrl_c_seen, 0);
  EXPECT_EQ(TextRow(0).substr(0, 3), "ok ");
}

}  // namespace
}  // namespace quickjot::testing
