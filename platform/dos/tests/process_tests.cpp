// Hooks on int 21h, InDOS and int 28h, EXEC and the PSP, terminate-and-stay-resident.

#include <vector>

#include "platform/dos/tests/dos_test_fixture.h"

namespace pc::dos {
namespace {

// Follows programs from EXEC to their end and beyond. AddProgram registers a lambda as a program
// file, Run starts the parent, and Exec starts children from it, so each child lambda runs inside
// the parent's Exec call. Results leave through captured locals and are checked after Run. Memory
// is judged by walking the chain of control blocks, of which this is a decoded copy, and the PSP
// ties together a program's blocks, handles, environment and parent.
struct McbView {
  uint16_t segment;
  char type;
  uint16_t owner;
  uint16_t size;
};

class ProcessTest : public DosTest {
 protected:
  // Copies the chain from the first control block on. A block of 0x300 paragraphs whose control
  // block is at 0x1000 puts the next one at 0x1301. Any mark but 'M' ends the walk, and that last
  // block is still included. The limits of segment 0xA000 and 100 entries keep a damaged chain
  // from looping forever.
  std::vector<McbView> Chain() {
    std::vector<McbView> chain;
    Memory& memory = machine.memory();
    uint32_t segment = dos->first_mcb();
    while (segment < 0xA000 && chain.size() < 100) {
      McbView mcb{static_cast<uint16_t>(segment), static_cast<char>(memory.Read8(segment * 16)),
                  memory.Read16(segment * 16 + 1), memory.Read16(segment * 16 + 3)};
      chain.push_back(mcb);
      if (mcb.type != 'M') break;
      segment += mcb.size + 1u;
    }
    return chain;
  }
  // Takes the segment a program knows, one above the control block. The pointer leads into the
  // given vector and lives only as long as it; null means no block starts there.
  const McbView* BlockOf(const std::vector<McbView>& chain, uint16_t block) {
    for (const McbView& mcb : chain) {
      if (mcb.segment + 1 == block) return &mcb;
    }
    return nullptr;
  }
};

TEST_F(ProcessTest, HookOnInt21SeesEveryCallAndChains) {
  std::vector<uint8_t> seen;
  Version version{};
  int code = Run([&](ProcessContext& context) -> int {
    // Declared before it is assigned so that the handler can capture it by reference.
    FarPtr previous{};
    previous = Hook(context, 0x21, [&](Registers& regs) {
      seen.push_back(regs.ah());
      machine.Call(previous, regs);
    });
    version = GetVersion(context);
    CurrentDrive(context);
    EXPECT_EQ(Open(context, "NOFILE.TXT").error, error::kFileNotFound);
    GetDate(context);
    // Does not return, so the lambda has no return statement and needs its result type spelled
    // out.
    Terminate(context, 7);
  });
  EXPECT_EQ(code, 7);
  // In order: version, current drive, open, date and terminate. A call that fails is seen like any
  // other, and the program's end also goes through int 21h.
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x30, 0x19, 0x3D, 0x2A, 0x4C}));
  EXPECT_EQ(version.major, 5);
  EXPECT_EQ(version.minor, 0);
}

TEST_F(ProcessTest, InDosCountsCallsInProgressAndIsZeroInTheProgram) {
  std::vector<uint8_t> during_output;
  // Starts at a value other than 0 so that the check for zero below proves the flag was read.
  uint8_t in_program = 0xEE;
  WriteHostFile("c/DATA.TXT", "hello");
  std::vector<uint8_t> during_disk;
  Run([&](ProcessContext& context) {
    in_program = InDos();
    FarPtr video = Hook(context, 0x10, [&](Registers& regs) {
      during_output.push_back(InDos());
      // Chains straight to the ROM's video service. InDos is read first, at the moment the BIOS is
      // entered from DOS.
      machine.Call(pc::rom::kVideo, regs);
    });
    PrintString(context, "ok");
    Unhook(0x10, video);
    FarPtr disk = Hook(context, 0x13, [&](Registers& regs) {
      during_disk.push_back(InDos());
      machine.Call(pc::rom::kDisk, regs);
    });
    auto handle = Open(context, "DATA.TXT");
    uint8_t buffer[8];
    Read(context, handle.value, buffer);
    Close(context, handle.value);
    Unhook(0x13, disk);
    return 0;
  });
  EXPECT_EQ(in_program, 0);
  // Two characters give two video calls, each made with one DOS call in progress.
  EXPECT_EQ(during_output, (std::vector<uint8_t>{1, 1}));
  // The loop below would pass on an empty list, so this has to come first.
  ASSERT_FALSE(during_disk.empty()) << "the file read reaches the BIOS disk service";
  for (uint8_t value : during_disk) EXPECT_EQ(value, 1);
  EXPECT_EQ(InDos(), 0);
}

TEST_F(ProcessTest, WaitingForConsoleInputIssuesInt28WithInDosAtOne) {
  std::vector<uint8_t> in_dos_at_idle;
  uint8_t character = 0;
  Run([&](ProcessContext& context) {
    FarPtr previous{};
    previous = Hook(context, 0x28, [&](Registers& regs) {
      in_dos_at_idle.push_back(InDos());
      // The key is typed only on the third idle call. The read therefore has to wait, and it can
      // end only if int 28h is issued again and again meanwhile.
      if (in_dos_at_idle.size() == 3) TypeText("k");
      machine.Call(previous, regs);
    });
    character = ReadCharacter(context);
    Unhook(0x28, previous);
    return 0;
  });
  EXPECT_EQ(character, 'k');
  ASSERT_GE(in_dos_at_idle.size(), 3u);
  for (uint8_t value : in_dos_at_idle) EXPECT_EQ(value, 1);
}

TEST_F(ProcessTest, ExecBuildsPspEnvironmentAndCommandTail) {
  uint16_t parent_psp = 0, child_parent = 0, child_psp = 0;
  std::string tail_in_psp, environment, program_path;
  FarPtr dta{};
  AddProgram("CHILD.EXE", [&](ProcessContext& context) {
    Memory& memory = machine.memory();
    child_psp = GetPsp(context);
    // Word 16h of the PSP is the parent's PSP. The command tail is at 80h as a length byte
    // followed by the text, and word 2Ch is the segment of the environment.
    child_parent = memory.Read16(FarPtr{child_psp, 0x16});
    uint8_t length = memory.Read8(FarPtr{child_psp, 0x80});
    tail_in_psp.resize(length);
    memory.ReadBlock(FarPtr{child_psp, 0x81}, tail_in_psp.data(), length);
    uint16_t env = memory.Read16(FarPtr{child_psp, 0x2C});
    std::vector<char> bytes(256);
    memory.ReadBlock(FarPtr{env, 0}, bytes.data(), bytes.size());
    environment.assign(bytes.begin(), bytes.end());
    program_path = context.program_path;
    dta = GetDta(context);
    return 42;
  });
  Run([&](ProcessContext& context) {
    parent_psp = GetPsp(context);
    // The name is given in lower case and without a folder; the child must still see the full path
    // C:\CHILD.EXE.
    auto result = Exec(context, "child.exe", " one two");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.value, 42);
    // The high byte is how the program ended and the low byte its code, so a normal end with 42 is
    // simply 42.
    EXPECT_EQ(ReturnCode(context), 42) << "type 0: a normal end";
    EXPECT_EQ(GetPsp(context), parent_psp);
    return 0;
  });
  EXPECT_EQ(child_parent, parent_psp);
  EXPECT_EQ(tail_in_psp, " one two");
  EXPECT_EQ(program_path, "C:\\CHILD.EXE");
  // A new program's disk transfer area starts at 80h in its own PSP, the same place as the command
  // tail.
  EXPECT_EQ(dta, (FarPtr{child_psp, 0x80}));
  using namespace std::string_literals;
  // Each variable ends with a zero and one more zero ends the list; then come the word 1 and the
  // program's path. The s suffix keeps the zeros, where a plain literal would be cut at the first
  // one.
  std::string expected = "COMSPEC=C:\\COMMAND.COM\0PATH=C:\\\0\0\x01\0C:\\CHILD.EXE\0"s;
  EXPECT_EQ(environment.substr(0, expected.size()), expected);
}

TEST_F(ProcessTest, ExecFailures) {
  // A file on the disk that AddProgram never registered: EXEC finds it but cannot run it.
  WriteHostFile("c/UNKNOWN.EXE", "stub");
  AddProgram("GONE.EXE", [](ProcessContext&) { return 0; });
  // The reverse case: the program is registered but its file is gone.
  std::filesystem::remove(root / "c" / "GONE.EXE");
  Run([&](ProcessContext& context) {
    EXPECT_EQ(Exec(context, "UNKNOWN.EXE", "").error, error::kBadFormat);
    EXPECT_EQ(Exec(context, "GONE.EXE", "").error, error::kFileNotFound)
        << "the program file is what EXEC runs";
    EXPECT_EQ(Exec(context, "Q:\\TEST.EXE", "").error, error::kInvalidDrive);
    return 0;
  });
  EXPECT_EQ(dos->RunRoot("C:\\NOTHERE.EXE", ""), -2);
}

TEST_F(ProcessTest, CopiedProgramFileRunsFromItsNewFolder) {
  bool ran = false;
  AddProgram(
      "TOOL.EXE",
      [&](ProcessContext& context) {
        ran = context.program_path == "C:\\BIN\\TOOL.EXE";
        return 0;
      },
      0x400, "c/bin");
  // Makes sure no copy is left in the root folder, so only the one in BIN can be run. Removing a
  // file that is not there is no error.
  std::filesystem::remove(root / "c" / "TOOL.EXE");
  EXPECT_EQ(dos->RunRoot("C:\\BIN\\TOOL.EXE", ""), 0);
  EXPECT_TRUE(ran);
}

TEST_F(ProcessTest, ChildInheritsHandlesAndItsEndClosesOnlyItsOwn) {
  AddProgram("CHILD.EXE", [&](ProcessContext& context) {
    // Handle 5 is the parent's file, inherited.
    EXPECT_TRUE(Write(context, 5, "child ").ok());
    // Goes into the child's own handle table. Only this one may be closed for good when the child
    // ends.
    auto own = Create(context, "OWN.TXT");
    EXPECT_TRUE(own.ok());
    Write(context, own.value, "x");
    return 0;  // ends without closing OWN.TXT
  });
  Run([&](ProcessContext& context) {
    auto handle = Create(context, "LOG.TXT");
    EXPECT_EQ(handle.value, 5);
    Exec(context, "CHILD.EXE", "");
    EXPECT_TRUE(Write(context, handle.value, "parent").ok()) << "the parent's handle stays open";
    Close(context, handle.value);
    return 0;
  });
  // Parent and child share one file position, so the parent's text follows the child's six bytes
  // and does not overwrite them.
  EXPECT_EQ(ReadHostFile("c/LOG.TXT"), "child parent");
  // The byte reached the host although the child never closed the file, so its end did that.
  EXPECT_EQ(ReadHostFile("c/OWN.TXT"), "x");
}

TEST_F(ProcessTest, VectorsOfBreakAndCriticalErrorAreRestoredWhenAProgramEnds) {
  FarPtr before23{}, before24{};
  AddProgram("CHILD.EXE", [&](ProcessContext& context) {
    Hook(context, 0x23, [](Registers&) {});
    // The child leaves both handlers in place. Were they kept, the parent would be left with
    // vectors into a program that no longer exists.
    Hook(context, 0x24, [](Registers& regs) { regs.set_al(3); });
    return 0;
  });
  Run([&](ProcessContext& context) {
    before23 = GetVector(context, 0x23);
    before24 = GetVector(context, 0x24);
    Exec(context, "CHILD.EXE", "");
    EXPECT_EQ(GetVector(context, 0x23), before23);
    EXPECT_EQ(GetVector(context, 0x24), before24);
    return 0;
  });
}

TEST_F(ProcessTest, ResidentProgramKeepsBlocksAndHooksUntilFreed) {
  // The resident program answers int 60h with its PSP.
  AddProgram(
      "RESIDENT.COM",
      [&](ProcessContext& context) -> int {
        uint16_t psp = context.psp;
        // The PSP is captured by value, since the handler is called long after this lambda and its
        // context have gone.
        Hook(context, 0x60, [psp](Registers& regs) { regs.ax = psp; });
        // Ends the program with code 3 and keeps 0x300 paragraphs of its block. It does not
        // return.
        KeepResident(context, 3, 0x300);
      },
      0x1000);
  uint16_t later_psp = 0;
  uint16_t resident_psp = 0, resident_env = 0;
  std::vector<McbView> while_later_runs;
  AddProgram("LATER.EXE", [&](ProcessContext& context) {
    // The chain is taken while this program runs, because its own blocks are freed when it ends.
    while_later_runs = Chain();
    later_psp = context.psp;
    return 0;
  });
  Run([&](ProcessContext& context) {
    EXPECT_TRUE(Exec(context, "RESIDENT.COM", "").ok());
    EXPECT_EQ(ReturnCode(context), 0x0303) << "type 3: stayed resident, code 3";
    Registers regs;
    machine.Int(0x60, regs);  // the hook is alive after the program ended
    resident_psp = regs.ax;
    // The environment is a block apart from the program's, known only through the PSP, so its
    // segment is fetched before either is freed.
    resident_env = machine.memory().Read16(FarPtr{resident_psp, 0x2C});

    Exec(context, "LATER.EXE", "");

    // Unloading: free the environment and the program's block.
    EXPECT_TRUE(Free(context, resident_env).ok());
    EXPECT_TRUE(Free(context, resident_psp).ok());
    return 0;
  });

  ASSERT_NE(resident_psp, 0);
  const McbView* block = BlockOf(while_later_runs, resident_psp);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->owner, resident_psp);
  EXPECT_EQ(block->size, 0x300) << "the block is cut to what 31h kept";
  const McbView* env = BlockOf(while_later_runs, resident_env);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->owner, resident_psp);
  // The later program's environment comes right after the resident block, then its own block.
  ASSERT_NE(block + 1, &*while_later_runs.end());
  EXPECT_EQ((block + 1)->owner, later_psp);
  EXPECT_EQ((block + 2)->segment + 1, later_psp);

  std::vector<McbView> after = Chain();
  EXPECT_EQ(BlockOf(after, resident_psp)->owner, 0) << "freed";
  EXPECT_EQ(BlockOf(after, resident_env)->owner, 0);
  // The name at offset 8 of the control block is still there after the block was freed. It fills
  // all 8 bytes, so no zero ends it and the length sets the limit.
  EXPECT_EQ(machine.memory().ReadString(FarPtr{static_cast<uint16_t>(resident_psp - 1), 8}, 8),
            "RESIDENT");
}

TEST_F(ProcessTest, Int27KeepsTheBytesAskedFor) {
  uint16_t resident_psp = 0;
  AddProgram("OLDTSR.COM", [&](ProcessContext& context) {
    resident_psp = context.psp;
    Registers regs;
    // Memory is kept in whole paragraphs, so the size is rounded up: 0x1001 bytes are 0x100
    // paragraphs and one byte, which makes 0x101.
    regs.dx = 0x1001;  // bytes from the PSP: 101h paragraphs
    machine.Int(0x27, regs);
    return 1;
  });
  Run([&](ProcessContext& context) {
    Exec(context, "OLDTSR.COM", "");
    // Type 3 shows that int 27h ended the program, not the return after it, which would give type
    // 0.
    EXPECT_EQ(ReturnCode(context) >> 8, 3);
    return 0;
  });
  // Offset 3 in the control block is the size of the block in paragraphs.
  EXPECT_EQ(machine.memory().Read16(FarPtr{static_cast<uint16_t>(resident_psp - 1), 3}), 0x101);
}

TEST_F(ProcessTest, CtrlCWithTheDefaultHandlerEndsTheProgram) {
  bool after_read = false;
  AddProgram("CHILD.EXE", [&](ProcessContext& context) {
    // The key is waiting before the read begins; the read is what notices it and raises int 23h.
    PressCtrlC();
    ReadCharacter(context);
    after_read = true;
    return 0;
  });
  Run([&](ProcessContext& context) {
    Exec(context, "CHILD.EXE", "");
    EXPECT_EQ(ReturnCode(context) >> 8, 1) << "type 1: ended by Ctrl-C";
    return 0;
  });
  // The program was ended inside ReadCharacter, so the line after it never ran.
  EXPECT_FALSE(after_read);
  EXPECT_NE(Screen().find("^C"), std::string::npos);
}

TEST_F(ProcessTest, CtrlCHandlerThatReturnsLetsTheReadGoOn) {
  int breaks = 0;
  uint8_t character = 0;
  Run([&](ProcessContext& context) {
    // The handler only counts and returns, which tells DOS to carry on with the interrupted call.
    FarPtr previous = Hook(context, 0x23, [&](Registers&) { ++breaks; });
    PressCtrlC();
    TypeText("z");
    character = ReadCharacter(context);
    Unhook(0x23, previous);
    return 0;
  });
  EXPECT_EQ(breaks, 1);
  // The read delivers the next key. The Ctrl-C itself is used up by the break and is not handed to
  // the program.
  EXPECT_EQ(character, 'z');
}

TEST_F(ProcessTest, PspSwitchingChangesWhoseHandlesAreUsed) {
  uint16_t child_psp = 0;
  AddProgram("RESIDENT.COM", [&](ProcessContext& context) -> int {
    child_psp = context.psp;
    // Closes the handle in this program's table only; the parent's standard output must still
    // work.
    Close(context, 1);  // the resident program has no standard output of its own
    KeepResident(context, 0, 0x200);
  });
  Run([&](ProcessContext& context) {
    Exec(context, "RESIDENT.COM", "");
    uint16_t own = GetPsp(context);
    // DOS looks up handles in the table of the current PSP. From here on handle 1 means the
    // resident program's, which is closed.
    SetPsp(context, child_psp);
    EXPECT_EQ(Write(context, 1, "x").error, error::kInvalidHandle);
    // The program's own PSP has to be current again before it makes further calls on its handles
    // or ends.
    SetPsp(context, own);
    EXPECT_TRUE(Write(context, 1, "x").ok());
    return 0;
  });
}

}  // namespace
}  // namespace pc::dos
