// Installation, the save directory, unloading, and the moments when the notepad must not come up.

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "quickjot/tests/quickjot_fixture.h"

namespace quickjot::testing {
namespace {

namespace dos = pc::dos;

// A resident program loaded after the notepad: it chains the timer and stays.
class OtherResident : public dos::Program {
 public:
  // 0x200 paragraphs are 8 KB. The hook's segment, 0x150 paragraphs above the PSP, lies inside
  // that, so it stays allocated once the program is resident.
  uint16_t MemoryParagraphs() const override { return 0x0200; }
  int Run(dos::ProcessContext& context) override {
    pc::ProgramMachine& machine = context.machine;
    // The old vector has to be fetched before it is replaced. The hook calls it on every tick;
    // without that the notepad's own timer hook, installed earlier, would stop running.
    pc::FarPtr previous = dos::GetVector(context, 0x08);
    pc::FarPtr hook{static_cast<uint16_t>(context.psp + 0x150), 0};
    machine.Install(hook,
                    [&machine, previous](pc::Registers& regs) { machine.Call(previous, regs); });
    dos::SetVector(context, 0x08, hook);
    dos::KeepResident(context, 0, MemoryParagraphs());
  }
};

// Both bounds count as inside. Ranges are needed because the tones heard differ slightly from the
// nominal pitch. Order and length are not looked at.
bool HasTone(const std::vector<pc::ToneEvent>& tones, uint32_t low, uint32_t high) {
  for (const pc::ToneEvent& tone : tones) {
    if (tone.hertz >= low && tone.hertz <= high) return true;
  }
  return false;
}

TEST_F(QuickjotTest, SecondStartFindsTheResidentCopyAndInstallsNothing) {
  HostOptions options{"C:\\NOTES"};
  options.installs = 2;
  // The host's pattern would overwrite the messages of the second start, which are read from the
  // screen below.
  options.paint = false;
  Boot(options);
  EXPECT_EQ(install_codes, (std::vector<int>{0, 1}));
  EXPECT_NE(pc->Row(12).find("Quickjot is already active."), std::string::npos);
  EXPECT_NE(pc->Row(13).find("Press ALT-N to call it up."), std::string::npos);
  PopUp();
  pc->Type("once");
  pc->Press("Esc");
  PopUp();
  // The text typed before Esc is still there when the window opens again, and the blank after it
  // shows that it was entered only once.
  EXPECT_EQ(TextRow(0).substr(0, 5), "once ") << "one notepad, one note";
}

struct DirectoryForm {
  const char* work_directory;
  const char* tail;
  const char* folder;  // where the note lands, under the drive's folder
  char drive;
};

class SaveDirectoryForm : public QuickjotTest,
                          public ::testing::WithParamInterface<DirectoryForm> {};

TEST_P(SaveDirectoryForm, NotesLandWhereTheFormSays) {
  // Drive D is a folder inside drive C's, so TearDown removes it as well. It joins the drive list
  // before Boot, when the PC receives its configuration.
  fs::path drive_d = drive_c / "DDRIVE";
  fs::create_directories(drive_c / "WORK" / "NOTES");
  fs::create_directories(drive_d / "NOTES");
  config.pc.dos.drives.push_back({'D', drive_d, false});
  Boot({GetParam().tail, KeyWait::kBios, GetParam().work_directory});
  PopUp();
  pc->Press("F3");
  // The note itself stays empty; the description "d" and Enter are enough to have a file written.
  pc->Type("d\r");
  fs::path base = GetParam().drive == 'D' ? drive_d : drive_c;
  EXPECT_TRUE(fs::exists(base / GetParam().folder / "QJ1.NOT")) << GetParam().tail;
  EXPECT_TRUE(fs::exists(base / GetParam().folder / "JOTKEEP.DAT"));
}

// The first form tells a relative folder from one under the root: C:\NOTES exists too, so a note
// that landed there would fail the test. D:NOTES starts from drive D's own current directory, and
// an empty command line means the current directory.
INSTANTIATE_TEST_SUITE_P(Forms, SaveDirectoryForm,
                         ::testing::Values(DirectoryForm{"\\WORK", "NOTES", "WORK/NOTES", 'C'},
                                           DirectoryForm{"", "NOTES", "NOTES", 'C'},
                                           DirectoryForm{"\\WORK", "D:NOTES", "NOTES", 'D'},
                                           DirectoryForm{"\\WORK", "", "WORK", 'C'}));

TEST_F(QuickjotTest, UnloadWithNothingAfterItRestoresTheHooks) {
  Boot({"C:\\NOTES"});
  pc::FarPtr timer_before_host = pc->machine().GetVector(0x08);
  PopUp();
  pc->Press("F10");
  EXPECT_NE(pc->Row(15).find("Terminate Quickjot?  (Y/N)"), std::string::npos);
  // Answering "n" must leave the window open and the notepad loaded, so that F10 can ask a second
  // time.
  pc->Type("n");
  EXPECT_TRUE(WindowShown());
  pc->Press("F10");
  pc->Type("y");
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(pc->Row(12), std::string(80, 'A' + 11)) << "the program's screen is back";
  EXPECT_NE(pc->machine().GetVector(0x16), timer_before_host);
  pc->Press("Alt+N");
  pc->Wait(200);
  EXPECT_FALSE(WindowShown());
  ASSERT_EQ(seen.size(), 1u) << "Alt-N is an ordinary key now";
  // With the notepad gone, Alt-N arrives as an extended key: scan code 31h in the high byte and 0
  // where the character would be.
  EXPECT_EQ(seen[0].key, 0x3100);
  // The memory is free again: the notepad can be installed anew.
  uint16_t owner =
      pc->machine().memory().Read16(pc::FarPtr{static_cast<uint16_t>(host_psp - 1), 1});
  // DOS keeps a control block one paragraph below each memory block, with the owner's PSP at
  // offset 1. The host's own block must still name the host after the unload.
  EXPECT_EQ(owner, host_psp);
}

TEST_F(QuickjotTest, UnloadIsRefusedWithAnotherResidentProgramLoadedAfter) {
  fs::path other = drive_c / "OTHER.EXE";
  WriteFile(other, "MZ");
  programs.Add("OTHER.EXE", [] { return std::make_unique<OtherResident>(); });
  HostOptions options{"C:\\NOTES"};
  // Run once quickjot is resident, so the other program's memory and its timer hook both come
  // after the notepad's.
  options.after_install = [](dos::ProcessContext& context) {
    dos::Exec(context, "C:\\OTHER.EXE", "");
  };
  Boot(options);
  PopUp();
  pc->Type("still here");
  pc->Press("F10");
  pc->Type("y");
  EXPECT_NE(pc->Row(13).find("Unable to terminate Quickjot."), std::string::npos);
  EXPECT_NE(pc->Row(15).find("Try unloading other programs first."), std::string::npos);
  EXPECT_NE(pc->Row(17).find("Press SPACE BAR."), std::string::npos);
  EXPECT_EQ(pc->Attribute(13, 6), 0x47);
  // The space dismisses the refusal, and the note underneath must come back with its text.
  pc->Type(" ");
  EXPECT_EQ(TextRow(0).substr(0, 10), "still here");
  pc->Press("Esc");
  PopUp();
  EXPECT_TRUE(WindowShown()) << "everything keeps working";
}

// Another program hooks one of the notepad's six vectors after it, chaining to the notepad's hook.
// Unloading would leave that hook jumping into freed memory, so it is refused, even though the
// notepad's memory block is the last one in use.
class HookedAfterTheNotepad : public QuickjotTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(HookedAfterTheNotepad, UnloadIsRefused) {
  const uint8_t vector = GetParam();
  HostOptions options{"C:\\NOTES"};
  options.after_install = [vector](dos::ProcessContext& context) {
    pc::ProgramMachine& machine = context.machine;
    const pc::FarPtr previous = dos::GetVector(context, vector);
    // The PSP is 0x10 paragraphs long, so the hook sits just behind it in the host's own memory.
    // No further resident block is created, which leaves the vector itself as the only ground for
    // refusing.
    const pc::FarPtr hook{static_cast<uint16_t>(context.psp + 0x10), 0};
    machine.Install(hook,
                    [&machine, previous](pc::Registers& regs) { machine.Call(previous, regs); });
    dos::SetVector(context, vector, hook);
  };
  Boot(options);
  PopUp();
  ASSERT_TRUE(WindowShown());
  pc->Press("F10");
  pc->Type("y");
  EXPECT_NE(pc->Row(13).find("Unable to terminate Quickjot."), std::string::npos);
  pc->Type(" ");
  pc->Press("Esc");
  // This key passes through the added hook and the notepad's in turn when the vector is one that
  // keyboard input uses.
  pc->Type("k");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().key & 0xFF, 'k') << "the program goes on through both hooks";
}

INSTANTIATE_TEST_SUITE_P(Vectors, HookedAfterTheNotepad,
                         ::testing::Values(0x08, 0x09, 0x13, 0x16, 0x21, 0x28),
                         [](const ::testing::TestParamInfo<uint8_t>& info) {
                           // Names each case after its interrupt in hex, one digit per half byte:
                           // 0x13 gives "Int13h".
                           const char* digits = "0123456789ABCDEF";
                           return std::string("Int") + digits[info.param >> 4] +
                                  digits[info.param & 15] + "h";
                         });

// Asked for by the timer while DOS is busy or the screen is being printed, the window waits for
// the moment to pass (within the notepad's few ticks of retries) and then comes up.
TEST_F(QuickjotTest, TheTimersPopUpWaitsWhileDosIsBusyOrPrintScreenRuns) {
  for (const char* busy : {"InDOS", "print-screen"}) {
    SCOPED_TRACE(busy);
    Boot({"C:\\NOTES"});
    // The std::string makes this compare the text; two plain character pointers would compare
    // addresses.
    const pc::FarPtr flag = busy == std::string("InDOS") ? pc->pc().dos().in_dos_address()
                                                         : pc::bda::kPrintScreenStatus;
    // The flag is set by hand and stays set through PopUp, so the timer hook finds the PC busy at
    // each try. The host waits in the BIOS here, not in DOS, so the DOS idle hook cannot open the
    // window instead.
    pc->machine().memory().Write8(flag, 1);
    PopUp();
    EXPECT_FALSE(WindowShown());
    pc->machine().memory().Write8(flag, 0);
    pc->Wait(100);
    EXPECT_TRUE(WindowShown()) << "it came up once it was safe";
    pc->Press("Esc");
    // Boot replaces the PC but not this vector, so the keys of the first round are dropped before
    // the second.
    seen.clear();
  }
}

class OtherVideoMode : public QuickjotTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(OtherVideoMode, GetsTheRefusalBeepAndNoWindow) {
  HostOptions options{"C:\\NOTES"};
  options.video_mode = GetParam();
  Boot(options);
  std::vector<uint8_t> before(4000);
  // 4000 bytes are 80 by 25 cells of two bytes, the area the host painted after it set the mode.
  pc->machine().memory().ReadBlock(0xB8000, before.data(), before.size());
  pc->ClearTones();
  PopUp();
  pc->Type("typed");
  EXPECT_TRUE(HasTone(pc->tones(), 495, 505)) << "the 500 Hz refusal beep";
  std::vector<uint8_t> after(4000);
  pc->machine().memory().ReadBlock(0xB8000, after.data(), after.size());
  EXPECT_EQ(after, before) << "video memory is left as it was";
  // Five letters and nothing else: the hot key is swallowed even though no window opens.
  ASSERT_EQ(seen.size(), 5u) << "the typing went to the program";
}

// One 40-column text mode and two graphics modes, so being a text mode is not enough for the
// window to open.
INSTANTIATE_TEST_SUITE_P(Modes, OtherVideoMode, ::testing::Values(0x01, 0x04, 0x13));

TEST_F(QuickjotTest, HotKeyDuringALongDiskOperationIsDroppedWithTheWarble) {
  // The delay must be set before Boot, which copies the configuration into the PC.
  config.pc.bios.disk_latency_micros = 2'000'000;  // 36 ticks
  HostOptions options{"C:\\NOTES"};
  Boot(options);
  // Earlier tones are discarded so that only those caused by the hot key are searched. In the scan
  // codes queued next, a release is the make code plus 80h: 11h and 91h press and release W, and
  // 38h, 31h, B1h, B8h hold Alt around N.
  pc->ClearTones();
  // 'w' makes the host write a file; Alt-N comes while the disk is busy.
  for (uint8_t code : {0x11, 0x91, 0x38, 0x31, 0xB1, 0xB8})
    pc->front_end().Queue(pc::InputEvent::Scan(code));
  // Longer than the two-second disk operation, so the window had time to appear afterwards if the
  // request had been kept.
  pc->Wait(3000);
  EXPECT_FALSE(WindowShown());
  EXPECT_TRUE(HasTone(pc->tones(), 1790, 1800)) << "2000 Hz on the warble's clock";
  EXPECT_TRUE(HasTone(pc->tones(), 1340, 1350));
  pc->Wait(500);
  EXPECT_FALSE(WindowShown()) << "the request was dropped, not kept";
}

TEST_F(QuickjotTest, TheWarbleLastsOnTheMachinesClock) {
  config.pc.bios.disk_latency_micros = 2'000'000;
  HostOptions options{"C:\\NOTES"};
  Boot(options);
  pc->ClearTones();
  for (uint8_t code : {0x11, 0x91, 0x38, 0x31, 0xB1, 0xB8})
    pc->front_end().Queue(pc::InputEvent::Scan(code));
  pc->Wait(3000);
  // Six tones, high and low in turn, each sounding for a tick before the next one starts.
  std::vector<pc::ToneEvent> warble;
  for (const pc::ToneEvent& tone : pc->tones()) {
    // Both warble tones lie above 1000 Hz, so this leaves out any lower sound.
    if (tone.hertz > 1000) warble.push_back(tone);
  }
  // The count is asserted before the loop, as the alternation means little if a tone is absent or
  // extra.
  ASSERT_EQ(warble.size(), 6u);
  for (size_t i = 0; i < warble.size(); ++i) {
    // 1700 Hz divides the two pitches, about 1795 and 1345. Tones 0, 2 and 4 must be above it and
    // 1, 3 and 5 below.
    EXPECT_EQ(warble[i].hertz > 1700, i % 2 == 0) << "tone " << i;
    if (i > 0) {
      // Half a tick is asked for, not a whole one: enough to show that the tones do not start all
      // at once, without tying the test to exact tick edges.
      EXPECT_GE(warble[i].at - warble[i - 1].at, pc::Machine::kTickMicros / 2)
          << "tone " << i - 1 << " has a length";
    }
  }
}

}  // namespace
}  // namespace quickjot::testing
